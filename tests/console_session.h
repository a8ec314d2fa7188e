#pragma once
// Runs the real program as a child process with its standard streams on
// pipes, so that a test can type at it and read what it prints. Every wait
// has a deadline; a child that outlives one is killed, so a hang fails the
// test instead of blocking it.
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace corvalt_test {

class ConsoleSession {
 public:
  // Starts the program with these arguments. With `stdinPath` standard input
  // comes from that file instead of a pipe.
  explicit ConsoleSession(const std::vector<std::string>& arguments = {}, const std::string& stdinPath = "");
  ~ConsoleSession();
  ConsoleSession(const ConsoleSession&) = delete;
  ConsoleSession& operator=(const ConsoleSession&) = delete;

  // Writes the text to the program's input; a program that takes none of it
  // before the deadline is killed.
  void Send(const std::string& text, std::chrono::seconds limit = std::chrono::seconds(60));
  void CloseInput();
  // Sends the signal to the program, as a GUI may.
  void Signal(int signal);

  // Reads until `text` appears after the point that the last successful
  // wait reached, then moves that point past it. False at end of output or
  // when the deadline passes.
  bool WaitFor(const std::string& text, std::chrono::seconds limit = std::chrono::seconds(60));

  // Waits for `first` and then for `last`, and returns the output from the
  // start of the one to the end of the other; empty when either is missing.
  std::string Between(const std::string& first, const std::string& last,
                      std::chrono::seconds limit = std::chrono::seconds(60));

  // Closes the input (unless told not to), reads to the end of the output
  // and reaps the child. The exit status, or -1 when it had to be killed.
  int Finish(bool closeInput = true, std::chrono::seconds limit = std::chrono::seconds(60));

  const std::string& Output() const { return out; }
  // The output after the point that the last successful wait reached.
  std::string Rest() const { return out.substr(mark); }
  const std::string& Errors() const { return err; }

 private:
  // Waits for output until the deadline; false when both streams have ended
  // or time is up.
  bool ReadSome(std::chrono::steady_clock::time_point deadline);
  void Kill();

  pid_t pid = -1;
  int input = -1;
  int output = -1;
  int errors = -1;
  std::string out;
  std::string err;
  std::size_t mark = 0;
};

// The whole dialogue of one run fed from `input` at once.
struct RunResult {
  std::string out;
  std::string err;
  int status;
};
RunResult RunProgram(const std::string& input, const std::vector<std::string>& arguments = {});

}  // namespace corvalt_test
