#include "common/interrupt.h"

#include <csignal>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

volatile std::sig_atomic_t interruptFlag = 0;

#ifdef _WIN32

// The main thread, whose waiting read a Ctrl-C cancels.
HANDLE mainThread = nullptr;

// Runs on a thread of its own, which Windows starts for the event.
BOOL WINAPI onConsoleEvent(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  interruptFlag = 1;
  if (mainThread != nullptr) CancelSynchronousIo(mainThread);
  return TRUE;
}

#else

extern "C" void onInterrupt(int /*signal*/) { interruptFlag = 1; }

// Sets what SIGINT does. Without SA_RESTART: a read waiting on a pipe or a
// write waiting on a slow reader returns with EINTR instead of going on
// waiting.
void onSigint(void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  sigaction(SIGINT, &action, nullptr);
}

// A program started with Ctrl-C ignored (in the background, under nohup)
// keeps ignoring it.
bool interruptsIgnored() {
  static const bool ignored = [] {
    struct sigaction current {};
    sigaction(SIGINT, nullptr, &current);
    return current.sa_handler == SIG_IGN;
  }();
  return ignored;
}

#endif

}  // namespace

void catchInterrupts() {
  interruptFlag = 0;
#ifdef _WIN32
  if (mainThread == nullptr) {
    DuplicateHandle(GetCurrentProcess(), GetCurrentThread(),
                    GetCurrentProcess(), &mainThread, 0, FALSE,
                    DUPLICATE_SAME_ACCESS);
  }
  SetConsoleCtrlHandler(onConsoleEvent, TRUE);
#else
  if (!interruptsIgnored()) onSigint(onInterrupt);
#endif
}

void releaseInterrupts() {
#ifdef _WIN32
  SetConsoleCtrlHandler(onConsoleEvent, FALSE);
#else
  if (!interruptsIgnored()) onSigint(SIG_DFL);
#endif
  interruptFlag = 0;
}

bool interrupted() { return interruptFlag != 0; }

bool takeInterrupt() {
  bool was = interruptFlag != 0;
  interruptFlag = 0;
  return was;
}

void noteInterrupt() { interruptFlag = 1; }
