// Where the program icon goes in the client area of the minimised dialog.
#pragma once

struct IconPosition {
    int x;
    int y;
};

// Centres the icon, rounding half a pixel towards the lower right; the
// division truncates toward zero, so an icon larger than the area may sit at
// a negative position (-3 / 2 gives -1).
IconPosition MinimisedIconPosition(int clientWidth, int clientHeight, int iconWidth, int iconHeight);
