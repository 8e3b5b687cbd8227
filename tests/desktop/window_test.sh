#!/usr/bin/env bash
# The real `littlepie` window under Xvfb: it must draw, take a click and the back key as real X
# events, show its exit dialog (No marked, so Enter stays), go to the background and back, follow
# a resize, fit a window larger than the screen, go full screen with no window manager and back,
# keep a plain run quiet, and leave cleanly through the dialog's Yes and through --quit-after; in
# classroom mode (--kiosk) stay full screen with the exit dialog behind the gate; play the demo
# (--demo) until a key stops it; in windows of other shapes show the game at 16:9 between bars.
#
#   window_test.sh LITTLEPIE WORKDIR
#
# Exit codes: 0 passed, 1 failed, 77 skipped (no Xvfb on this machine).
set -u

bin=${1:?usage: window_test.sh LITTLEPIE WORKDIR}
work=${2:?usage: window_test.sh LITTLEPIE WORKDIR}

if ! command -v Xvfb >/dev/null 2>&1; then
    echo "SKIP: Xvfb is not installed (./setup installs it)"
    exit 77
fi
for tool in xdotool import convert identify; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "FAIL: $tool is missing (./setup installs xdotool and imagemagick)"
        exit 1
    fi
done

rm -rf "$work"
mkdir -p "$work"
failures=0
xvfb_pid=""
app_pid=""

cleanup() {
    if [[ -n "$app_pid" ]] && kill -0 "$app_pid" 2>/dev/null; then kill "$app_pid" 2>/dev/null; wait "$app_pid" 2>/dev/null; fi
    if [[ -n "$xvfb_pid" ]]; then kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; fi
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
pass() { echo "ok: $*"; }

# wait_for FILE REGEX SECONDS [COUNT]: until FILE has COUNT lines (default 1) matching REGEX.
wait_for() {
    local file=$1 regex=$2 seconds=$3 count=${4:-1}
    local deadline=$((SECONDS + seconds))
    while ((SECONDS <= deadline)); do
        if [[ -f "$file" ]] && (($(grep -cE -- "$regex" "$file") >= count)); then return 0; fi
        sleep 0.05
    done
    return 1
}

# wait_exit PID SECONDS: the exit code of PID, or 124 if it is still running after SECONDS.
wait_exit() {
    local pid=$1 seconds=$2
    local deadline=$((SECONDS + seconds))
    while kill -0 "$pid" 2>/dev/null && ((SECONDS <= deadline)); do sleep 0.05; done
    if kill -0 "$pid" 2>/dev/null; then return 124; fi
    wait "$pid"
}

# pixel FILE X Y: "r,g,b" (0..255) of one pixel.
pixel() {
    convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}

# near "r,g,b" "r,g,b" TOLERANCE
near() {
    local IFS=,
    local -a a=($1) b=($2)
    local i d
    for i in 0 1 2; do
        d=$((a[i] - b[i]))
        ((d < 0)) && d=$((-d))
        ((d > $3)) && return 1
    done
    return 0
}

# wait_pixel WINDOW PNG X Y RGB is|not SECONDS: screenshots until the pixel is (or is not) near RGB.
wait_pixel() {
    local window=$1 png=$2 x=$3 y=$4 rgb=$5 want=$6 seconds=$7
    local deadline=$((SECONDS + seconds))
    while ((SECONDS <= deadline)); do
        import -window "$window" "$png" 2>/dev/null
        if [[ -f "$png" ]]; then
            if near "$(pixel "$png" "$x" "$y")" "$rgb" 8; then [[ $want == is ]] && return 0
            else [[ $want == not ]] && return 0; fi
        fi
        sleep 0.1
    done
    return 1
}

# wait_lit WINDOW PNG SECONDS: screenshots until the picture is not dark (mean grey above 0.1).
wait_lit() {
    local window=$1 png=$2 seconds=$3
    local deadline=$((SECONDS + seconds))
    while ((SECONDS <= deadline)); do
        import -window "$window" "$png" 2>/dev/null
        brightness=$(convert "$png" -colorspace Gray -format '%[fx:mean]' info: 2>/dev/null || echo 0)
        awk -v b="$brightness" 'BEGIN { exit !(b > 0.1) }' && return 0
        sleep 0.1
    done
    return 1
}

# --- a display of our own ----------------------------------------------------------------------
Xvfb -displayfd 3 -screen 0 1600x900x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.05; done
if [[ ! -s "$work/display" ]]; then
    echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1
fi
export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
unset WAYLAND_DISPLAY
# Nothing of this run lands in the real home folder.
export HOME="$work/home" XDG_PICTURES_DIR="$work/home/Pictures" XDG_DATA_HOME="$work/home/.local/share"
mkdir -p "$HOME"
echo "display $DISPLAY"

start_game() { # NAME, then littlepie arguments
    local name=$1
    shift
    "$bin" --verbose --trace "$work/$name.trace" --writable "$work/writable" "$@" \
        >"$work/$name.out" 2>"$work/$name.err" &
    app_pid=$!
    window=$(timeout 10 xdotool search --sync --onlyvisible --name '^Little Pie Baker$' | head -1)
    [[ -n "$window" ]]
}

# --- run 1: draw, click, back key, exit dialog --------------------------------------------------
if ! start_game play --quit-after 60; then
    fail "no window titled 'Little Pie Baker' appeared"; cat "$work/play.err"; exit 1
fi
pass "window $window is up"
if xdotool search --class '^org\.littlepiebaker\.LittlePieBaker$' | grep -qx "$window"; then pass "the window's class is the launcher's StartupWMClass"
else fail "the window's class is not org.littlepiebaker.LittlePieBaker"; fi
geometry=$(xdotool getwindowgeometry "$window" | awk '/Geometry/ {print $2}')
[[ "$geometry" == "1280x720" ]] && pass "window is 1280x720" || fail "window is $geometry, not 1280x720"

if wait_for "$work/play.trace" ' scene MainScreen$' 15; then pass "the title screen runs"; else fail "no title screen in the trace"; fi
if wait_lit "$window" "$work/title.png" 5; then pass "the window shows the game (mean grey $brightness)"
else fail "the window stays dark (mean grey $brightness)"; fi

# An empty spot at the top middle: window pixel (640, 45) is screen design point (512, 720); the
# title screen logs where a touch ends, in its layer's units (the squeeze about x 512 undone).
xdotool mousemove --window "$window" 640 45
xdotool click 1
if wait_for "$work/play.trace" ' log ccp\(POSX\*' 5; then
    line=$(grep -m1 -E ' log ccp\(POSX\*' "$work/play.trace")
    if [[ "$line" =~ ccp\(POSX\*51[0-4]\.[0-9]{2},POSY\*7(1[89]|2[012])\.[0-9]{2}\) ]]; then pass "the click reached the game: ${line#* log }"
    else fail "the click landed somewhere else: $line"; fi
else
    fail "the click did not reach the game (no touch log line)"
fi

# The back key on the title screen asks the host for its exit dialog.
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key Escape
if wait_for "$work/play.trace" ' host showExitDialog$' 5; then pass "Escape reached the game as the back key"
else fail "Escape did not ask for the exit dialog"; fi
cream="255,246,226" # the dialog's card, at (400, 200) of a 1280 x 720 window
if wait_pixel "$window" "$work/dialog.png" 400 200 "$cream" is 5; then pass "the exit dialog shows"
else fail "no exit dialog at (400,200): $(pixel "$work/dialog.png" 400 200)"; fi

# Escape on the dialog is No: it closes and the game carries on; the next back key asks again.
xdotool key Escape
if wait_pixel "$window" "$work/closed.png" 400 200 "$cream" not 5; then pass "Escape closed the dialog"
else fail "Escape did not close the dialog"; fi
xdotool key Escape
if wait_for "$work/play.trace" ' host showExitDialog$' 5 2; then pass "the back key asks again"; else fail "the second back key did not ask again"; fi
sleep 0.3

# A press on Yes that the window loses (it is hidden mid-press) is cancelled, not a click.
xdotool mousemove --window "$window" 505 460
xdotool mousedown 1
sleep 0.2
xdotool windowunmap --sync "$window"
sleep 0.3
xdotool mouseup 1
xdotool windowmap --sync "$window"
sleep 0.5
if kill -0 "$app_pid" 2>/dev/null && wait_pixel "$window" "$work/held.png" 400 200 "$cream" is 5; then
    pass "a press on Yes lost to a hidden window did not quit"
else
    fail "hiding the window while Yes was held quit the game"
fi
xdotool windowfocus --sync "$window" 2>/dev/null || true

# No is marked when the dialog opens: Enter answers No and the game carries on.
xdotool key Return
if wait_pixel "$window" "$work/enter.png" 400 200 "$cream" not 5 && kill -0 "$app_pid" 2>/dev/null; then
    pass "Enter on the exit dialog answers No"
else
    fail "Enter on the exit dialog did not answer No"
fi
# Tab moves the mark to Yes, and Enter then leaves, cleanly.
xdotool key Escape
wait_pixel "$window" "$work/dialog2.png" 400 200 "$cream" is 5 || fail "the back key did not bring the dialog back"
xdotool key Tab
sleep 0.2
import -window "$window" "$work/dialog-yes.png" 2>/dev/null
xdotool key Return
wait_exit "$app_pid" 10
code=$?
app_pid=""
if [[ $code -eq 0 ]] && grep -q 'leaving from the exit dialog' "$work/play.err"; then pass "Yes on the exit dialog quit with exit code 0"
else fail "leaving through the dialog ended with code $code"; tail -5 "$work/play.err"; fi

# --- run 2: background and foreground, a resize, --quit-after -----------------------------------
if ! start_game idle --quit-after 6; then
    fail "no window on the second run"; cat "$work/idle.err"; exit 1
fi
wait_for "$work/idle.trace" ' scene MainScreen$' 15 || fail "no title screen on the second run"
sleep 1
xdotool windowunmap --sync "$window"
if wait_for "$work/idle.trace" ' music pause$' 5; then pass "hiding the window sent the game to the background"
else fail "hiding the window did not pause the music"; fi
sleep 0.3
xdotool windowmap --sync "$window"
if wait_for "$work/idle.trace" ' music resume$' 5; then pass "showing it again brought the game back"
else fail "showing the window did not resume the music"; fi
(($(grep -c ' music pause$' "$work/idle.trace") == 1)) && pass "one background for one hide" || fail "more than one pause for one hide"

xdotool windowsize --sync "$window" 960 540
deadline=$((SECONDS + 5))
size=""
while ((SECONDS <= deadline)); do
    import -window "$window" "$work/resized.png" 2>/dev/null
    size=$(identify -format '%wx%h' "$work/resized.png" 2>/dev/null)
    [[ "$size" == "960x540" ]] && break
    sleep 0.1
done
if [[ "$size" == "960x540" ]] && wait_lit "$window" "$work/resized.png" 5; then pass "after a resize to 960x540 the game still shows"
else fail "after the resize: size $size, mean grey $brightness"; fi
if grep -q 'cannot\|error' "$work/idle.err"; then fail "errors after the resize: $(grep -m1 'cannot\|error' "$work/idle.err")"; fi

# With no window manager (as here) F11 is done by the shell: the window covers the screen and
# the game draws for that size; F11 again gives the window back.
xdotool key --window "$window" F11
if wait_pixel "$window" "$work/full.png" 1590 890 "0,0,0" not 5 && [[ $(identify -format '%wx%h' "$work/full.png") == 1600x900 ]]; then
    pass "F11 fills the 1600x900 screen with the game"
else
    fail "after F11: $(xdotool getwindowgeometry "$window" | tr '\n' ' '), bottom right $(pixel "$work/full.png" 1590 890)"
fi
xdotool key --window "$window" F11
sleep 0.5
geometry=$(xdotool getwindowgeometry "$window" | awk '/Geometry/ {print $2}')
[[ "$geometry" == "960x540" ]] && pass "F11 again restores the 960x540 window" || fail "after F11 twice the window is $geometry"

wait_exit "$app_pid" 20
code=$?
app_pid=""
if [[ $code -eq 0 ]] && grep -q 'quitting after 6 s' "$work/idle.err"; then pass "--quit-after 6 quit with exit code 0"
else fail "--quit-after ended with code $code"; tail -5 "$work/idle.err"; fi

# --- run 3: a window larger than the screen, a plain run, bad input, no sound card ------------
# 3000x1500 on a 1600x900 screen: it fits inside, proportions kept (2:1), title bar on screen.
# Without --verbose the run prints nothing at all, though the game logs a touch.
"$bin" --trace "$work/big.trace" --writable "$work/writable" --size 3000x1500 --quit-after 4 \
    >"$work/big.out" 2>"$work/big.err" &
app_pid=$!
window=$(timeout 10 xdotool search --sync --onlyvisible --name '^Little Pie Baker$' | head -1)
if [[ -n "$window" ]]; then
    read -r gx gy < <(xdotool getwindowgeometry --shell "$window" | awk -F= '/^X=/{x=$2} /^Y=/{y=$2} END {print x, y}')
    geometry=$(xdotool getwindowgeometry "$window" | awk '/Geometry/ {print $2}')
    gw=${geometry%x*} gh=${geometry#*x}
    if ((gw <= 1600 && gh <= 900 && gw == 2 * gh && gx >= 0 && gy >= 0)); then pass "--size 3000x1500 opens at $geometry at $gx,$gy"
    else fail "--size 3000x1500 opened at $geometry at $gx,$gy"; fi
    wait_for "$work/big.trace" ' scene MainScreen$' 15 || fail "no title screen in the oversized window"
    xdotool mousemove --window "$window" $((gw / 2)) 20 click 1
    wait_for "$work/big.trace" ' log ccp\(POSX\*' 5 || fail "the click in the oversized window logged nothing"
    wait_exit "$app_pid" 20
    app_pid=""
    if [[ -s "$work/big.err" || -s "$work/big.out" ]]; then fail "a plain run printed: $(head -3 "$work/big.err" "$work/big.out")"
    else pass "a plain run prints nothing (its log lines are in the trace)"; fi
else
    fail "no window for --size 3000x1500"
fi


# A writable folder that cannot be made is bad input, windowed or headless: one message, exit 2.
: >"$work/blocker"
for mode in "--quit-after 2" "--headless --seconds 1"; do
    timeout 20 "$bin" $mode --writable "$work/blocker/sub" >/dev/null 2>"$work/writable.err"
    code=$?
    if [[ $code -eq 2 ]] && grep -q 'cannot use .*blocker/sub as the writable folder' "$work/writable.err"; then
        pass "a bad --writable with $mode is exit code 2 with a message"
    else
        fail "a bad --writable with $mode gave code $code: $(head -3 "$work/writable.err")"
    fi
done
# With no sound card the sound libraries' own complaints stay out of sight; ours is one line.
SDL_AUDIODRIVER=alsa AUDIODEV=nonexistent timeout 20 "$bin" --quit-after 1 --writable "$work/writable" \
    >/dev/null 2>"$work/nosound.err"
noise=$(grep -c '^ALSA lib' "$work/nosound.err")
ours=$(grep -c 'the game runs silent' "$work/nosound.err")
if ((noise == 0 && ours <= 1)); then pass "no sound card: $ours warning line, no library noise"
else fail "no sound card: $noise ALSA lines, $ours warnings"; fi

# --- run 4: classroom mode (--kiosk) ------------------------------------------------------------
# Full screen from the start; F11 does not leave it; the back key on the title and the window's
# close both bring the grown-ups' question (the gate's orange number pad, key 1 at (830, 300) of
# the 1600 x 900 screen), not the exit dialog; --quit-after still ends it.
orange="243,158,54"
if start_game kiosk --kiosk --quit-after 14; then
    geometry=$(xdotool getwindowgeometry "$window" | awk '/Geometry/ {print $2}')
    if [[ "$geometry" == "1600x900" ]] && wait_pixel "$window" "$work/kiosk.png" 1590 890 "0,0,0" not 5; then
        pass "--kiosk fills the 1600x900 screen"
    else
        fail "--kiosk opened at $geometry, bottom right $(pixel "$work/kiosk.png" 1590 890)"
    fi
    wait_for "$work/kiosk.trace" ' scene MainScreen$' 15 || fail "no title screen in kiosk mode"
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    xdotool key Escape
    wait_for "$work/kiosk.trace" ' host showExitDialog$' 5 || fail "Escape on the kiosk title did not ask for the exit dialog"
    if wait_pixel "$window" "$work/kiosk-gate.png" 830 300 "$orange" is 5; then pass "Escape on the kiosk title shows the gate"
    else fail "no gate after Escape in kiosk mode: $(pixel "$work/kiosk-gate.png" 830 300) at (830,300)"; fi
    xdotool key Escape
    wait_pixel "$window" "$work/kiosk-back.png" 830 300 "$orange" not 5 || fail "Escape did not close the kiosk gate"
    xdotool key F11
    sleep 0.5
    geometry=$(xdotool getwindowgeometry "$window" | awk '/Geometry/ {print $2}')
    [[ "$geometry" == "1600x900" ]] && pass "F11 leaves the kiosk full screen" || fail "F11 made the kiosk window $geometry"
    python3 "$(dirname "$0")/close_window.py" "$window"
    if wait_for "$work/kiosk.trace" ' kiosk close$' 5 && wait_pixel "$window" "$work/kiosk-close.png" 830 300 "$orange" is 5 &&
        kill -0 "$app_pid" 2>/dev/null; then
        pass "the window's close in kiosk mode shows the gate and the game stays"
    else
        fail "the window's close in kiosk mode: $(grep -c 'kiosk close' "$work/kiosk.trace") close lines, running: $(kill -0 "$app_pid" 2>/dev/null && echo yes || echo no)"
    fi
    wait_exit "$app_pid" 20
    code=$?
    app_pid=""
    [[ $code -eq 0 ]] && pass "--quit-after ends a kiosk run (code 0)" || fail "the kiosk run ended with code $code"
else
    fail "no window for --kiosk"; cat "$work/kiosk.err"
fi

# --- run 5: the demo plays itself; a key stops it at the title -------------------------------------
if start_game demo --demo --quit-after 40; then
    if wait_for "$work/demo.trace" ' scene PlayArea_1$' 15 && wait_for "$work/demo.trace" ' demo down ' 10 2; then
        pass "the demo taps play and cracks an egg by itself"
    else
        fail "the demo did not reach the egg step: $(grep -E ' (scene|demo) ' "$work/demo.trace" | tail -3 | tr '\n' ' ')"
    fi
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    xdotool key space
    if wait_for "$work/demo.trace" ' demo stop$' 5; then
        sleep 4 # long enough for the script's next touches
        after=$(sed -n '/ demo stop$/,$p' "$work/demo.trace")
        if grep -q ' scene MainScreen$' <<<"$after" && ! grep -qE ' demo (down|up|play) | scene PlayArea_' <<<"$after"; then
            pass "a key stops the demo: the title again, and no scripted touch after it"
        else
            fail "after the demo stopped: $(grep -E ' (scene|demo) ' <<<"$after" | head -4 | tr '\n' ' ')"
        fi
    else
        fail "a key did not stop the demo"
    fi
    kill "$app_pid" 2>/dev/null
    wait "$app_pid" 2>/dev/null
    app_pid=""
else
    fail "no window for --demo"; cat "$work/demo.err"
fi

# --- run 6: windows of other shapes show the game at 16:9 between bars ---------------------------
# The play button (screen design point 594.3, 300.25) lies where the 16:9 picture puts it; a click
# in a bar reaches nothing, a click on the button starts the egg step.
bar="58,42,32"
for shape in "1024x768 512 30 594 447" "600x800 300 100 348 437"; do
    read -r size bar_x bar_y play_x play_y <<<"$shape"
    name="shape-$size"
    if ! start_game "$name" --size "$size" --quit-after 20; then
        fail "no window for --size $size"; continue
    fi
    wait_for "$work/$name.trace" ' scene MainScreen$' 15 || fail "no title screen at $size"
    sleep 0.6
    if wait_pixel "$window" "$work/$name.png" "$bar_x" "$bar_y" "$bar" is 5; then pass "$size: a bar above the game"
    else fail "$size: no bar at ($bar_x,$bar_y): $(pixel "$work/$name.png" "$bar_x" "$bar_y")"; fi
    # Round: as wide between its dark rims as it is tall. The button turns now and then, so measure
    # it over a few frames and take it at its widest, face on.
    # rims PNG ROW|COLUMN INDEX CENTRE: the distance between the dark pixels (red below 120) nearest
    # to CENTRE on either side along that row or column, looking beyond the arrow in the middle.
    rims() {
        local crop
        if [[ $2 == row ]]; then crop="${size%x*}x1+0+$3"; else crop="1x${size#*x}+$3+0"; fi
        convert "$1" -crop "$crop" +repage -depth 8 txt:- | awk -v c="$4" -v skip="$(( ${size%x*} * 45 / 1024 ))" -v axis="$2" '
            NR > 1 { split($1, xy, /[,:]/); i = (axis == "row") ? xy[1] : xy[2];
                     gsub(/[()]/, "", $2); split($2, rgb, ","); dark[i] = rgb[1] < 120 }
            END { lo = -1; hi = -1
                  for (d = skip; d < 200 && (lo < 0 || hi < 0); ++d) {
                      if (lo < 0 && dark[c - d]) lo = c - d
                      if (hi < 0 && dark[c + d]) hi = c + d }
                  print (lo < 0 || hi < 0) ? 0 : hi - lo }'
    }
    across=0
    tall=0
    for _ in $(seq 20); do
        import -window "$window" "$work/$name-play.png" 2>/dev/null
        w=$(rims "$work/$name-play.png" row "$play_y" "$play_x")
        if ((w > across)); then
            across=$w
            tall=$(rims "$work/$name-play.png" column "$play_x" "$play_y")
        fi
        sleep 0.1
    done
    if ((across > 0)) && (( across - tall <= 4 && tall - across <= 4 )); then
        pass "$size: the play button is round ($across px across, $tall px tall)"
    else fail "$size: the play button is not round ($across px across, $tall px tall)"; fi
    xdotool mousemove --window "$window" "$bar_x" "$bar_y" click 1
    sleep 0.4
    if ! grep -q ' log ccp' "$work/$name.trace"; then pass "$size: a click in the bar reaches nothing"
    else fail "$size: a click in the bar reached the game"; fi
    xdotool mousemove --window "$window" "$play_x" "$play_y" click 1
    if wait_for "$work/$name.trace" ' scene PlayArea_1$' 5; then pass "$size: the play button starts the egg step"
    else fail "$size: the click on the play button did nothing"; fi
    kill "$app_pid" 2>/dev/null
    wait "$app_pid" 2>/dev/null
    app_pid=""
done

# --- figures -----------------------------------------------------------------------------------
echo "figures:"
grep -h -E 'first frame on screen|start-up ms|renderer|frames, ' "$work/play.err" | sed 's/^/  play: /'
grep -h -E 'frames, ' "$work/idle.err" | sed 's/^/  idle: /'

if ((failures > 0)); then
    echo "$failures check(s) failed; pictures and logs are in $work"
    exit 1
fi
echo "all window checks passed"
exit 0
