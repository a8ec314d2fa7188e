#pragma once
#include <stdexcept>
#include <vector>

#include "ref.h"

class Move;

// Raised by pop and peek on an empty history; the stack is left unchanged.
class EmptyStackError : public std::logic_error {
 public:
  EmptyStackError() : std::logic_error("empty move stack") {}
};

// The game's move history, oldest move first; the top is the list's end.
class MoveStack {
 public:
  std::vector<Ref<Move>>& getArrayList() { return stack; }
  const std::vector<Ref<Move>>& getArrayList() const { return stack; }
  void push(Ref<Move> move) { stack.push_back(std::move(move)); }
  Move& peek() const {
    if (stack.empty()) throw EmptyStackError();
    return *stack.back();
  }
  Ref<Move> pop() {
    if (stack.empty()) throw EmptyStackError();
    Ref<Move> top = std::move(stack.back());
    stack.pop_back();
    return top;
  }
  bool empty() const { return stack.empty(); }
  int size() const { return static_cast<int>(stack.size()); }

 private:
  std::vector<Ref<Move>> stack;
};
