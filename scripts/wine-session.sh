# shellcheck shell=bash
# A Wine session for the Windows programs: a prefix with Wine's virtual
# desktop, an X display (Xvfb when there is none) and a warm wineserver.
# Source it, then call:
#
#   wine_session_env PREFIX      export WINEPREFIX=PREFIX and the quiet Wine
#                                settings (64-bit, no debug output, no Mono or
#                                Gecko, no desktop menu entries)
#   wine_session_prefix          make the prefix unless it exists: wineboot,
#                                an 800x600 virtual desktop (window captions
#                                drawn by Wine, no window manager needed),
#                                Wine's Marlett and bitmap MS Sans Serif fonts
#   wine_session_display [xvfb]  keep $DISPLAY when set; otherwise (or always
#                                with the word xvfb) start Xvfb on a free
#                                display and export DISPLAY
#   wine_session_start DRIVER    keep wineserver and the desktop up for the
#                                whole session: wineserver -p, `DRIVER hold`
#                                in the background, one `wine cmd /c exit`;
#                                without this every program that ctest starts
#                                waits for Wine's services to let go of its
#                                output pipe
#   wine_session_cleanup         wineserver -k and stop the Xvfb started here;
#                                meant for `trap wine_session_cleanup EXIT`
#
# Every step is bounded by a timeout; nothing else is left running after
# wine_session_cleanup.

WINE_SESSION_XVFB_PID=""
WINE_SESSION_XVFB_DIR=""

wine_session_env() {
    export WINEPREFIX="$1" WINEARCH=win64 WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml=,winemenubuilder.exe=d"
}

wine_session_prefix() {
    [ -f "$WINEPREFIX/system.reg" ] && return 0
    echo "wine-session: making the Wine prefix $WINEPREFIX" >&2
    mkdir -p "$(dirname "$WINEPREFIX")"
    (unset DISPLAY; timeout 180 wineboot -i </dev/null >/dev/null 2>&1) || true
    timeout 60 wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f </dev/null >/dev/null 2>&1
    timeout 60 wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 800x600 /f </dev/null >/dev/null 2>&1
    # Marlett draws the caption buttons; Wine's bitmap MS Sans Serif gives
    # dialogs in that font the metrics they were laid out for.
    cp /usr/share/wine/fonts/marlett.ttf /usr/share/wine/fonts/sserife.fon \
        "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
    # Wine reads its own desktop settings when the server starts again.
    timeout 60 wineserver -w
    [ -f "$WINEPREFIX/system.reg" ] || { echo "wine-session: wineboot failed" >&2; return 1; }
}

wine_session_display() {
    if [ -n "${DISPLAY:-}" ] && [ "${1:-}" != xvfb ]; then return 0; fi
    WINE_SESSION_XVFB_DIR=$(mktemp -d)
    Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp \
        3>"$WINE_SESSION_XVFB_DIR/display" >"$WINE_SESSION_XVFB_DIR/xvfb.log" 2>&1 &
    WINE_SESSION_XVFB_PID=$!
    local _
    for _ in $(seq 200); do
        [ -s "$WINE_SESSION_XVFB_DIR/display" ] && break
        sleep 0.05
    done
    if [ ! -s "$WINE_SESSION_XVFB_DIR/display" ]; then
        echo "wine-session: Xvfb did not start:" >&2
        cat "$WINE_SESSION_XVFB_DIR/xvfb.log" >&2
        return 1
    fi
    export DISPLAY=":$(head -n1 "$WINE_SESSION_XVFB_DIR/display")"
}

wine_session_start() {
    local driver="$1"
    timeout 30 wineserver -p </dev/null >/dev/null 2>&1 || true
    wine "$driver" hold </dev/null >/dev/null 2>&1 &
    timeout 120 wine cmd /c exit </dev/null >/dev/null 2>&1
}

wine_session_cleanup() {
    timeout 30 wineserver -k >/dev/null 2>&1 || true
    if [ -n "$WINE_SESSION_XVFB_PID" ]; then
        kill "$WINE_SESSION_XVFB_PID" 2>/dev/null || true
        wait "$WINE_SESSION_XVFB_PID" 2>/dev/null || true
        WINE_SESSION_XVFB_PID=""
    fi
    if [ -n "$WINE_SESSION_XVFB_DIR" ]; then
        rm -rf "$WINE_SESSION_XVFB_DIR"
        WINE_SESSION_XVFB_DIR=""
    fi
}
