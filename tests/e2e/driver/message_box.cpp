/*
 * Reads a message box of another process into a MessageBoxView and closes it with its OK button.
 * The caption, text and buttons come from the box's windows. The icon comes from pixels: ReadIcon
 * copies the icon control's screen area into a Canvas. Difference then draws each standard system
 * icon at the same size on the same background and counts the pixels that differ. The candidate
 * with the fewest differences wins, but only below a 5% cutoff.
 */
#include "tests/e2e/driver/message_box.h"

#include <cstdint>
#include <cstring>

#include "tests/e2e/driver/driver_error.h"
#include "tests/e2e/driver/remote_controls.h"

namespace e2e {
namespace {

constexpr int kMessageTextId = 0xFFFF;  // the text of every system message box

// A 32-bit top-down DIB section with its own memory DC.
class Canvas {
public:
    Canvas(int width_, int height_) : width(width_), height(height_) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        // A negative height makes the DIB top-down, so row 0 is the top row and Pixel can index y
        // * width + x.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&pixels), nullptr, 0);
        if (dc == nullptr || bitmap == nullptr) throw DriverError("cannot make a bitmap to read the screen into");
        // The bitmap stays selected for the Canvas's whole life, so GDI drawing into dc lands in
        // pixels; the destructor restores the previous object before deleting it.
        previous = SelectObject(dc, bitmap);
    }
    ~Canvas() {
        SelectObject(dc, previous);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // The mask drops the top byte, which BI_RGB leaves unused, so only the 24 colour bits are
    // compared.
    std::uint32_t Pixel(int x, int y) const { return pixels[y * width + x] & 0xFFFFFFu; }

    const int width;
    const int height;
    HDC dc = nullptr;

private:
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous = nullptr;
    std::uint32_t* pixels = nullptr;
};

HWND IconControl(HWND box) {
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        char name[16] = "";
        GetClassNameA(child, name, sizeof name);
        const auto style = static_cast<DWORD>(GetWindowLongPtrA(child, GWL_STYLE));
        // Only a visible Static with the SS_ICON style counts. Text statics and hidden children
        // are skipped, and a box without such a child reports no icon.
        if (_stricmp(name, "Static") == 0 && (style & SS_TYPEMASK) == SS_ICON && IsWindowVisible(child)) return child;
    }
    return nullptr;
}

// How many pixels of the captured icon differ from the standard icon drawn
// the same way on the same background.
long Difference(const Canvas& shown, LPCSTR standardIcon) {
    Canvas drawn(shown.width, shown.height);
    // The captured top-left pixel is taken as the background, so the transparent parts of the
    // drawn icon get the same colour as the screen behind the real one.
    const std::uint32_t corner = shown.Pixel(0, 0);  // 0x00RRGGBB, as the DIB stores it
    const HBRUSH background = CreateSolidBrush(RGB(corner >> 16 & 0xFF, corner >> 8 & 0xFF, corner & 0xFF));
    const RECT all{0, 0, shown.width, shown.height};
    FillRect(drawn.dc, &all, background);
    DeleteObject(background);
    DrawIconEx(drawn.dc, 0, 0, LoadIconA(nullptr, standardIcon), shown.width, shown.height, 0, nullptr, DI_NORMAL);
    // Batched GDI drawing must reach the DIB memory before Pixel reads it directly.
    GdiFlush();
    long differing = 0;
    for (int y = 0; y < shown.height; ++y) {
        for (int x = 0; x < shown.width; ++x) {
            if (shown.Pixel(x, y) != drawn.Pixel(x, y)) ++differing;
        }
    }
    return differing;
}

BoxIcon ReadIcon(HWND box) {
    HWND control = IconControl(box);
    if (control == nullptr) return BoxIcon::None;
    RECT area{};
    GetWindowRect(control, &area);
    Canvas shown(area.right - area.left, area.bottom - area.top);
    const HDC screen = GetDC(nullptr);
    BitBlt(shown.dc, 0, 0, shown.width, shown.height, screen, area.left, area.top, SRCCOPY);
    ReleaseDC(nullptr, screen);
    GdiFlush();

    struct Candidate {
        BoxIcon icon;
        LPCSTR id;
    };
    const Candidate candidates[] = {{BoxIcon::Error, IDI_HAND},
                                    {BoxIcon::Information, IDI_ASTERISK},
                                    {BoxIcon::Warning, IDI_EXCLAMATION},
                                    {BoxIcon::Question, IDI_QUESTION}};
    BoxIcon best = BoxIcon::Unrecognised;
    // Example: a 32×32 control gives 1024 / 20 + 1 = 52, so a candidate must differ in at most 51
    // pixels. If none does, the result stays Unrecognised.
    long fewest = shown.width * shown.height / 20 + 1;  // a match differs in under 5% of the pixels
    for (const Candidate& candidate : candidates) {
        const long differing = Difference(shown, candidate.id);
        if (differing < fewest) {
            fewest = differing;
            best = candidate.icon;
        }
    }
    return best;
}

}  // namespace

const char* IconName(BoxIcon icon) {
    switch (icon) {
    case BoxIcon::None: return "none";
    case BoxIcon::Error: return "error";
    case BoxIcon::Information: return "information";
    case BoxIcon::Warning: return "warning";
    case BoxIcon::Question: return "question";
    case BoxIcon::Unrecognised: break;
    }
    return "unrecognised";
}

MessageBoxView ReadMessageBox(HWND box) {
    MessageBoxView view;
    view.owner = GetWindow(box, GW_OWNER);
    view.caption = ReadText(box);
    // The message text is the child with ID 0xFFFF; Control throws if the box has none.
    view.text = ReadText(Control(box, kMessageTextId));
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        char name[16] = "";
        GetClassNameA(child, name, sizeof name);
        if (_stricmp(name, "Button") == 0 && IsWindowVisible(child)) view.buttons.push_back(ReadText(child));
    }
    view.icon = ReadIcon(box);
    return view;
}

void DismissMessageBox(HWND box) {
    Click(Control(box, IDOK));
    // Until the box is gone, the keyboard focus is still in it.
    for (const ULONGLONG end = GetTickCount64() + 5000; IsWindow(box); Sleep(10)) {
        if (GetTickCount64() > end) throw DriverError("the message box stayed after OK");
    }
}

}  // namespace e2e
