/*
 * Bytes written gather in ConsoleOutput's buffer until a flush or lack of room sends them to
 * writeOutput, and KeyboardInput refills from readInput once its block is used up. A failure in
 * either direction leaves as a ConsoleFault. The free functions find these buffers behind a stream
 * by dynamic_cast.
 */
#include "common/console.h"

#include "common/platform.h"

namespace {

void writeOrThrow(const char* text, std::size_t size) {
  IoResult result = writeOutput(text, size);
  if (result.status != IoStatus::DONE) throw ConsoleFault{false, result.error};
}

}  // namespace

ConsoleOutput::ConsoleOutput() { setp(buffer, buffer + BUFFER_SIZE); }

ConsoleOutput::int_type ConsoleOutput::overflow(int_type c) {
  sync();
  if (traits_type::eq_int_type(c, traits_type::eof())) {
    return traits_type::not_eof(c);
  }
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

std::streamsize ConsoleOutput::xsputn(const char* s, std::streamsize n) {
  // Compares with the room left: with 65,530 bytes pending, 6 more are copied, but 7 cause a flush
  // and a direct write.
  if (n <= epptr() - pptr()) {
    traits_type::copy(pptr(), s, static_cast<std::size_t>(n));
    pbump(static_cast<int>(n));
    return n;
  }
  // A block larger than the buffer goes straight out.
  sync();
  writeOrThrow(s, static_cast<std::size_t>(n));
  return n;
}

int ConsoleOutput::sync() {
  std::size_t pending = static_cast<std::size_t>(pptr() - pbase());
  // Emptied before the write, so that after a throw the next flush doesn't send the same bytes
  // again.
  setp(buffer, buffer + BUFFER_SIZE);
  writeOrThrow(buffer, pending);
  return 0;
}

KeyboardInput::int_type KeyboardInput::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  IoResult result = readInput(buffer, BUFFER_SIZE, wait);
  if (result.status == IoStatus::FAILED) throw ConsoleFault{true, result.error};
  interrupted = result.status == IoStatus::INTERRUPTED;
  if (result.status != IoStatus::DONE) return traits_type::eof();
  setg(buffer, buffer, buffer + result.bytes);
  return traits_type::to_int_type(*gptr());
}

void setInputWait(std::istream& in, InputWait wait) {
  auto* keys = dynamic_cast<KeyboardInput*>(in.rdbuf());
  if (keys != nullptr) keys->wait = wait;
}

bool takeInterruptedRead(std::istream& in) {
  auto* keys = dynamic_cast<KeyboardInput*>(in.rdbuf());
  if (keys == nullptr || !keys->interrupted) return false;
  keys->interrupted = false;
  // Without this the end-of-file state would fail later reads before they reach underflow().
  in.clear();
  return true;
}

void startInterruptMessage(std::ostream& out) {
  if (dynamic_cast<ConsoleOutput*>(out.rdbuf()) != nullptr &&
      consoleEchoesInterrupt()) {
    out << '\n';
  }
}
