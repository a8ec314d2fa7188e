#!/usr/bin/env bash
# An opponent for XBoard that plays the moves given as its arguments, in
# order, whatever the position, and resigns when they run out: it puts on
# the board a move that a test needs, such as one that the program refuses.
moves=("$@")
next=0
forced=0
play() {
  if [ "$next" -lt "${#moves[@]}" ]; then
    echo "move ${moves[next]}"
    next=$((next + 1))
  else
    echo resign
  fi
}
while read -r line; do
  case $line in
    "protover 2") echo 'feature usermove=1 san=0 colors=0 sigint=0 sigterm=0 reuse=0 myname="Scripted" done=1' ;;
    new) forced=0 ;;
    force) forced=1 ;;
    go) forced=0 && play ;;
    usermove*) [ "$forced" = 1 ] || play ;;
    quit) exit 0 ;;
  esac
done
