#!/usr/bin/env bash
# A real chess GUI drives the program: XBoard in match mode, with no window of
# its own, under a virtual X server, against Fairy-Max. Both games start from
# a loaded opening in which White mates in two, beginning by taking the rook on
# h8 with a pawn that becomes a queen. The program plays White in the first
# game and Black in the second, so its own promotion (sent without a letter)
# and Fairy-Max's (sent as g7h8q) each cross the GUI once; a dropped or an
# illegal move would end a game otherwise than by checkmate, or not at all.
set -euo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
printf '[Event "Promotion mate"]\n\n1. h4 g5 2. hxg5 Bg7 3. g6 Be5 4. a3 Bd6 5. g7 Nh6 *\n' >opening.pgn
# XBoard keeps its settings in the home folder; this run's stay here. A
# sanitizer build's reports would be lost with the engine's standard error, so
# they go to files here too.
for tool in ASAN UBSAN TSAN; do
  options=${tool}_OPTIONS
  export "$options=${!options:+${!options}:}log_path=$work/sanitizer"
done
HOME=$work timeout 120 xvfb-run -a /usr/games/xboard -fcp "$program xboard" -scp /usr/games/fairymax \
  -mg 2 -lgf opening.pgn -sgf games.pgn -tc 1 -matchPause 100 -noGUI -popupExitMessage false \
  -saveSettingsOnExit false >/dev/null 2>&1 || echo "xboard ended with status $?"
cat games.pgn
if compgen -G "$work/sanitizer*" >/dev/null; then
  cat "$work"/sanitizer*
  exit 1
fi
count() { grep -c -F "$1" games.pgn || true; }
[ "$(count '[White "Corvalt"]')" = 1 ] && [ "$(count '[Black "Corvalt"]')" = 1 ] &&
  [ "$(count '[Result "1-0"]')" = 2 ] && [ "$(count 'gxh8=Q+')" = 2 ] &&
  [ "$(count '{Xboard adjudication: Checkmate} 1-0')" = 2 ]
