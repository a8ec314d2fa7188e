# Sourced by the scripts that let a real chess GUI drive the program: XBoard
# in match mode, with no window of its own, under a virtual X server.
# RunXBoard takes XBoard's arguments (engines, games, opening), runs it in a
# fresh folder that it makes the current one, and prints the games saved
# there as games.pgn. A sanitizer report from an engine fails the run.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# XBoard keeps its settings in the home folder; this run's stay here. A
# sanitizer build's reports would be lost with the engine's standard error, so
# they go to files here too.
for tool in ASAN UBSAN TSAN; do
  options=${tool}_OPTIONS
  export "$options=${!options:+${!options}:}log_path=$work/sanitizer"
done

RunXBoard() {
  HOME=$work timeout 120 xvfb-run -a /usr/games/xboard "$@" -sgf games.pgn -tc 1 -matchPause 100 -noGUI \
    -popupExitMessage false -saveSettingsOnExit false >/dev/null 2>&1 || echo "xboard ended with status $?"
  cat games.pgn
  if compgen -G "$work/sanitizer*" >/dev/null; then
    cat "$work"/sanitizer*
    exit 1
  fi
}

# How many lines of games.pgn hold the text.
count() { grep -c -F "$1" games.pgn || true; }
