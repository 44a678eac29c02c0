// The operator's Ctrl-C. At a prompt it ends the program, as in any console
// program; once a command has its keystrokes and is working, it stops that
// command instead. The working code asks interrupted() once a block (a block
// of the file read, or of orders reported) and stops when it is true.

#ifndef VELLUMSTONE_COMMON_INTERRUPT_H_
#define VELLUMSTONE_COMMON_INTERRUPT_H_

#include <cstddef>

// From now on Ctrl-C sets the flag that interrupted() reads instead of ending
// the program, and a system call waiting on a read or a write returns at
// once. Clears the flag.
void catchInterrupts();

// Ctrl-C ends the program again. Clears the flag.
void releaseInterrupts();

// True once Ctrl-C has been pressed since catchInterrupts().
bool interrupted();

// True once Ctrl-C has been pressed since catchInterrupts(), and clears the
// flag: for a command that has stopped and still has its last words to
// write.
bool takeInterrupt();

// Sets the flag as Ctrl-C does, for the tests.
void noteInterrupt();

// Orders a report goes through between two looks at the flag: often enough
// to stop within a fraction of a second, rarely enough to cost nothing.
inline constexpr std::size_t ORDERS_PER_CHECK = 1 << 14;

// True when Ctrl-C has been pressed, looked at for every ORDERS_PER_CHECK-th
// order `i` only.
inline bool interruptedAt(std::size_t i) {
  return i % ORDERS_PER_CHECK == 0 && interrupted();
}

#endif  // VELLUMSTONE_COMMON_INTERRUPT_H_
