// The named shared memory block that carries one NUL-terminated text from this program to
// another ("FraRavloMappingId"), standing in for a named file mapping of the paging file: a
// POSIX shared-memory object of the same name.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ravlo::platform {

class SharedBlock {
public:
  // The block's size; a text fits when it and its terminating zero do.
  static constexpr std::size_t kSize = 2000;

  enum class WriteStatus {
    Written,
    TooLong,      // text and terminator do not fit; the block is left as it was
    Invalid,      // the text holds a zero byte, which would cut it short
    Unavailable,  // the block is not open or cannot be mapped
  };

  SharedBlock() = default;
  ~SharedBlock();
  SharedBlock(const SharedBlock&) = delete;
  SharedBlock& operator=(const SharedBlock&) = delete;

  // Creates the block, or opens the one of that name that exists already. False when neither
  // can be done, or when the existing block belongs to another user (who could read or change
  // what is handed over).
  bool open(const std::string& name);
  void close();
  bool isOpen() const { return m_fd >= 0; }
  const std::string& name() const { return m_name; }

  // Maps a view, copies the text with its terminating zero to offset 0 and unmaps the view.
  WriteStatus write(std::string_view text);

  // What a reader of the block sees: the text up to the first zero; nullopt when there is no
  // such block, it is too small, or it holds no zero in its first kSize bytes.
  static std::optional<std::string> read(const std::string& name);
  // Removes the name (the block lives on while anyone has it open).
  static bool remove(const std::string& name);

private:
  int m_fd = -1;
  std::string m_name;
};

}  // namespace ravlo::platform
