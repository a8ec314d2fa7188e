#!/usr/bin/env bash
# XBoard plays the program, as White, against an opponent that castles queen
# side while b8 is attacked: legal in chess, but not under this program's
# rules. The program must refuse the move, and XBoard then ends the game at
# once (an engine match scores the refusal as a false claim); a program that
# let the move pass in silence would leave XBoard waiting, or play on from
# another position than XBoard's.
#
# The program is XBoard's first engine: XBoard waits for the first engine's
# feature line before a game, but may send the second its first commands,
# and a SIGINT, before it has read that engine's "sigint=0".
set -euo pipefail
program=$1
opponent=$(cd "$(dirname "$0")" && pwd)/scripted_engine.sh
source "$(dirname "$0")/xboard_gui.sh"
printf '[Event "Castling past an attacked square"]\n\n1. d3 c5 2. Bf4 Nc6 3. Nf3 d5 4. Nc3 Bg4 5. e3 Qb6 6. a3 *\n' \
  >opening.pgn
RunXBoard -fcp "$program xboard" -scp "bash $opponent e8c8" -mg 1 -lgf opening.pgn
[ "$(count '[Result "0-1"]')" = 1 ] && [ "$(count '6. a3 O-O-O')" = 1 ] &&
  [ "$(count '{False illegal-move claim} 0-1')" = 1 ]
