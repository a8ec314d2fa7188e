/*
 * Runs the program as a child process with its three standard streams on pipes, so that tests can
 * type at it and read its answers. The constructor spawns the child, Send writes while draining
 * output, WaitFor and Between scan the gathered output from a moving mark, and Finish or the
 * destructor reaps the child. Every blocking step polls against a deadline, and a child still
 * running when a deadline passes is killed.
 */
#include "console_session.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <stdexcept>

extern char** environ;

namespace corvalt_test {
namespace {

// O_CLOEXEC keeps the child from inheriting the parent's pipe ends; the dup2 actions give it
// copies on 0, 1 and 2 that lack the flag.
void Pipe(int ends[2]) {
  if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
}

// Appends what one stream has ready; false at its end.
bool Drain(int& fd, std::string& into) {
  char buffer[65536];
  const ssize_t got = read(fd, buffer, sizeof buffer);
  if (got > 0) {
    into.append(buffer, static_cast<std::size_t>(got));
    return true;
  }
  // EINTR is retried; end of stream or any other error closes the descriptor and marks it -1,
  // which poll then ignores.
  if (got < 0 && errno == EINTR) return true;
  close(fd);
  fd = -1;
  return false;
}

}  // namespace

ConsoleSession::ConsoleSession(const std::vector<std::string>& arguments, const std::string& stdinPath) {
  // A child that has ended must not kill the test through a write to it.
  std::signal(SIGPIPE, SIG_IGN);
  int in[2], outPipe[2], errPipe[2];
  Pipe(in);
  Pipe(outPipe);
  Pipe(errPipe);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (stdinPath.empty())
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  else
    posix_spawn_file_actions_addopen(&actions, 0, stdinPath.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
  posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);

  std::vector<std::string> words{CORVALT_CHESS_EXE};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // argv points into words, which must stay alive until posix_spawn returns.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const int failed = posix_spawn(&pid, CORVALT_CHESS_EXE, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent closes the child's ends, so that end of output arrives once the child's copies are
  // gone.
  close(in[0]);
  close(outPipe[1]);
  close(errPipe[1]);
  input = in[1];
  // A non-blocking input lets Send write only what the pipe takes and go back to draining output.
  fcntl(input, F_SETFL, O_NONBLOCK);
  output = outPipe[0];
  errors = errPipe[0];
  if (failed != 0) throw std::runtime_error("cannot start " CORVALT_CHESS_EXE);
}

ConsoleSession::~ConsoleSession() {
  CloseInput();
  if (pid > 0) Kill();
  if (output >= 0) close(output);
  if (errors >= 0) close(errors);
}

void ConsoleSession::Send(const std::string& text, std::chrono::seconds limit) {
  // The program may answer while it reads, so its output is drained between
  // writes; otherwise a long input and a long answer would block each other.
  const auto deadline = std::chrono::steady_clock::now() + limit;
  std::size_t done = 0;
  while (done < text.size() && input >= 0) {
    pollfd streams[3] = {{input, POLLOUT, 0}, {output, POLLIN, 0}, {errors, POLLIN, 0}};
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // Running out of time, either before the wait or during it, kills the child.
    if (left.count() <= 0 || poll(streams, 3, static_cast<int>(left.count())) == 0) {
      Kill();
      return;
    }
    if (streams[1].revents) Drain(output, out);
    if (streams[2].revents) Drain(errors, err);
    if (!streams[0].revents) continue;
    const ssize_t wrote = write(input, text.data() + done, text.size() - done);
    if (wrote < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    // With SIGPIPE ignored, a write to a child that has closed its input fails with an error
    // instead of ending the test, and Send gives up.
    if (wrote <= 0) return;  // the program has stopped reading
    done += static_cast<std::size_t>(wrote);
  }
}

void ConsoleSession::CloseInput() {
  if (input >= 0) close(input);
  input = -1;
}

bool ConsoleSession::ReadSome(std::chrono::steady_clock::time_point deadline) {
  pollfd streams[2] = {{output, POLLIN, 0}, {errors, POLLIN, 0}};
  if (output < 0 && errors < 0) return false;
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  if (left.count() <= 0) return false;
  const int ready = poll(streams, 2, static_cast<int>(left.count()));
  // An interrupted poll counts as progress, so the caller tries again.
  if (ready < 0) return errno == EINTR;
  if (ready == 0) return false;
  if (streams[0].revents) Drain(output, out);
  if (streams[1].revents) Drain(errors, err);
  return true;
}

bool ConsoleSession::WaitFor(const std::string& text, std::chrono::seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    // Searching from mark makes a repeated text match its next occurrence: with output "a>b>", two
    // waits for ">" move mark to 2 and then to 4.
    const std::size_t at = out.find(text, mark);
    if (at != std::string::npos) {
      mark = at + text.size();
      return true;
    }
    if (!ReadSome(deadline)) return false;
  }
}

std::string ConsoleSession::Between(const std::string& first, const std::string& last,
                                    std::chrono::seconds limit) {
  if (!WaitFor(first, limit)) return "";
  // After the first wait mark lies just past first, so this is where first began.
  const std::size_t start = mark - first.size();
  if (!WaitFor(last, limit)) return "";
  return out.substr(start, mark - start);
}

int ConsoleSession::Finish(bool closeInput, std::chrono::seconds limit) {
  if (closeInput) CloseInput();
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (ReadSome(deadline)) {
  }
  // A stream still open means the deadline passed; no pid means the child was already killed or
  // reaped.
  if (output >= 0 || errors >= 0 || pid <= 0) {
    Kill();
    return -1;
  }
  // Both streams are closed only once the child's threads are all gone and
  // the process is being torn down (a hang in the program keeps them open and
  // runs into the deadline above), so this wait ends as soon as the child does.
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) {
    Kill();
    return -1;
  }
  pid = -1;
  // A killed child reports 128 plus its signal number, e.g. 137 for SIGKILL.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void ConsoleSession::Signal(int signal) { kill(pid, signal); }

void ConsoleSession::Kill() {
  if (pid <= 0) return;
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  // Clearing pid makes later Kill and destructor calls do nothing.
  pid = -1;
}

RunResult RunProgram(const std::string& input, const std::vector<std::string>& arguments) {
  ConsoleSession session(arguments);
  session.Send(input);
  const int status = session.Finish();
  return {session.Output(), session.Errors(), status};
}

}  // namespace corvalt_test
