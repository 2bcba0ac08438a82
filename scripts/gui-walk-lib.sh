# Shell functions the desktop walks share (scripts/gui-walk, scripts/gui-walk-print): they run
# htarq on a virtual X display (Xvfb) with a scratch home folder, drive it with real key presses
# and mouse moves and clicks (xdotool), and save a screenshot of each step. Sourced, not run;
# the walk sets walk_name (its messages' prefix) before sourcing.
#
# A walk starts with `walk_enter_display "$0" "$@"`, which builds htarq and the sample and
# runs the walk again inside xvfb-run; inside, `walk_start_htarq` starts the program in
# build/release with settings that hold a discount and a print header already, so no
# introduction interrupts the walk, and `walk_exit_htarq` ends it with File > Exit.

# walk_enter_display SCRIPT [FOLDER]: outside the virtual display, builds what the walk needs,
# empties FOLDER (default build/NAME/ for the walk's name) of earlier screenshots and runs
# SCRIPT again inside xvfb-run with FOLDER as its argument. Inside, sets `out` to FOLDER.
walk_enter_display() {
    local script=$1
    if [[ -n "${TARQ_GUI_WALK_INSIDE:-}" ]]; then
        out=$2
        return
    fi
    local folder=${2:-build/$walk_name}
    scripts/setup
    cmake --preset release >/dev/null
    cmake --build --preset release -j "${TARQ_JOBS:-$(nproc)}" --target htarq sample_catalogue \
        tarq_fonts
    mkdir -p "$folder"
    rm -f "$folder"/*.png
    export TARQ_GUI_WALK_INSIDE=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$script" "$(realpath "$folder")"
}

scratch=
settings_file=
htarq_pid=
walk_finish() {
    if [[ -n "$htarq_pid" ]]; then kill "$htarq_pid" 2>/dev/null || true; fi
    if [[ -n "$scratch" ]]; then rm -rf "$scratch"; fi
}
trap walk_finish EXIT

# walk_start_htarq: starts htarq in build/release (it opens the sample built there) with a
# scratch home folder and its settings, which settings_file names.
walk_start_htarq() {
    scratch=$(mktemp -d)
    settings_file=$scratch/.config/"Varnholt Automotive/Halvern TARQ.conf"
    export HOME=$scratch XDG_CONFIG_HOME=$scratch/.config XDG_RUNTIME_DIR=$scratch/runtime
    mkdir -p "$(dirname "$settings_file")" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    cat >"$settings_file" <<'SETTINGS'
[rates]
discount=10
labor=4500

[user]
isCanadian=0
name=Counter One
address=12 Main Street
city=Springfield
stateZip=IL 62701
phone=555-0100
SETTINGS
    cd build/release
    app/qt/program/htarq &
    htarq_pid=$!
}

step=0
closing=
# shot NAME: a screenshot of the whole display as the next step's picture.
shot() {
    sleep 0.7
    step=$((step + 1))
    import -window root "$out/$(printf '%02d' "$step")-$1.png"
    echo "$walk_name: $(printf '%02d' "$step")-$1.png"
}
# window PATTERN: waits (at most 20 seconds) for a visible window whose caption matches the
# regular expression PATTERN, other than the one the last key closed, and gives it the
# keyboard.
shown=
window() {
    local id
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | grep -vx "${closing:-none}" |
            head -1) || true
        [[ -n "$id" ]] && break
        sleep 0.2
    done
    if [[ -z "$id" ]]; then
        echo "$walk_name: no window \"$1\" appeared; the windows shown are:" >&2
        xdotool search --onlyvisible --name . getwindowname %@ >&2 || true
        shot "missing-window"
        exit 1
    fi
    shown=$id
    closing=
    xdotool windowfocus --sync "$id" 2>/dev/null || xdotool windowfocus "$id"
}
# close_with KEY...: presses the keys in the window shown, the last of which is to close it.
close_with() {
    closing=$shown
    key "$@"
}
# closed: waits (at most 20 seconds) until the window closed last is gone.
closed() {
    for _ in $(seq 100); do
        xdotool search --onlyvisible --name . 2>/dev/null | grep -qx "$closing" || return 0
        sleep 0.2
    done
    echo "$walk_name: a window did not close" >&2
    exit 1
}
key() { xdotool key --delay 80 "$@"; }
type_text() { xdotool type --delay 60 "$1"; }
# pointer X Y: moves the pointer to X,Y of the display.
pointer() { xdotool mousemove --sync "$1" "$2"; }
click() { xdotool mousemove --sync "$1" "$2" click 1; }
# click_in X Y [COUNT]: clicks COUNT times (default once) at X,Y of the window shown, for
# places in the standard Qt dialogs, which have no keys of their own for them.
click_in() {
    local x y
    eval "$(xdotool getwindowgeometry --shell "$shown")"
    x=$((X + $1)) y=$((Y + $2))
    xdotool mousemove --sync "$x" "$y" click --repeat "${3:-1}" 1
}

main="^Ver 1.3 - Halvern TARQ$"

# walk_lookup_sample_listing: from the wizard's first dialog to the sample's Aldane Verro 2
# listing of 1998: Passenger Cars (the focused button), then each list by typing the start of
# a name, Enter for OK; a screenshot of each dialog and of the listing.
walk_lookup_sample_listing() {
    local vehicle="^Aldane PASSENGER CARS - shocks, struts, etc\.$"
    close_with Return
    window "MAKES - ride control$"
    type_text "Ald"
    shot wizard-makes
    close_with Return
    window "$vehicle"
    type_text "Verro 2"
    shot wizard-models
    close_with Return
    window "$vehicle"
    type_text "1998"
    shot wizard-years
    close_with Return
    window "$vehicle"
    type_text "1998"
    shot wizard-listings
    close_with Return
    closed
    shot listing
}

# walk_exit_htarq: File > Exit, and waits (at most 10 seconds) for htarq to end.
walk_exit_htarq() {
    window "$main"
    key alt+f x
    for _ in $(seq 50); do
        kill -0 "$htarq_pid" 2>/dev/null || break
        sleep 0.2
    done
    if kill -0 "$htarq_pid" 2>/dev/null; then
        echo "$walk_name: htarq did not end after File > Exit" >&2
        exit 1
    fi
    wait "$htarq_pid" || true
    htarq_pid=
}
