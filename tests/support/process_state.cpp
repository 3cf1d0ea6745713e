/*
 * Reads the text files under /proc and picks out single fields. StateOf combines three of them and
 * fails when stat is missing or incomplete; the status and syscall files add details that keep
 * their defaults when they cannot be read. Each call is a fresh look, so a caller waiting for a
 * state has to ask again.
 */
#include "support/process_state.h"

#include <sys/syscall.h>

#include <fstream>
#include <sstream>
#include <string>

namespace varlok::test {

namespace {

std::string ProcText(pid_t id, const std::string& name) {
  std::ifstream file("/proc/" + std::to_string(id) + "/" + name);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// A "SigPnd:\t0000000000000000" line of /proc/<id>/status: whether any bit is set.
bool AnySignalIn(const std::string& status, const std::string& field) {
  const std::size_t at = status.find(field + ":");
  if (at == std::string::npos) return false;
  const std::size_t end = status.find('\n', at);
  // The text between the colon and the line end: 0000000000000100 holds a digit other than 0, so a
  // signal is pending.
  const std::string mask = status.substr(at + field.size() + 1, end - at - field.size() - 1);
  return mask.find_first_not_of("0\t ") != std::string::npos;
}

}  // namespace

std::string ProcessState::Text() const {
  std::string text = std::string(1, state) + ", group " + std::to_string(processGroup) + ", session " +
                     std::to_string(session);
  if (signalPending) text += ", a signal pending";
  if (readingFrom) text += ", reading " + std::to_string(*readingFrom);
  return text;
}

std::optional<ProcessState> StateOf(pid_t id) {
  // "pid (name) state ppid pgrp session ...": the name may hold blanks and parentheses.
  const std::string stat = ProcText(id, "stat");
  const std::size_t nameEnd = stat.rfind(')');
  if (nameEnd == std::string::npos) return std::nullopt;
  std::istringstream fields(stat.substr(nameEnd + 1));
  ProcessState process;
  pid_t parent = 0;
  if (!(fields >> process.state >> parent >> process.processGroup >> process.session)) return std::nullopt;

  const std::string status = ProcText(id, "status");
  // SigPnd is for the one thread, ShdPnd for the whole process.
  process.signalPending = AnySignalIn(status, "SigPnd") || AnySignalIn(status, "ShdPnd");

  // "<number> <first argument> ...", or "running" while it runs.
  std::istringstream call(ProcText(id, "syscall"));
  long number = -1;
  std::string firstArgument;
  // The line "running" fails the number and leaves readingFrom empty. A read from descriptor 3
  // shows 0x3, parsed as hexadecimal.
  if (call >> number >> firstArgument && number == SYS_read) {
    process.readingFrom = static_cast<int>(std::stol(firstArgument, nullptr, 16));
  }
  return process;
}

pid_t FirstChildOf(pid_t parent) {
  // The kernel lists children by the thread that made them; this asks the main thread alone.
  std::istringstream children(ProcText(parent, "task/" + std::to_string(parent) + "/children"));
  pid_t child = 0;
  return children >> child ? child : 0;
}

}  // namespace varlok::test
