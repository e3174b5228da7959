/*
 * Reads a whole file into memory and digests it on a worker thread, which publishes a digest or an
 * error through one atomic flag.
 */
#include "engine/services/Md5Job.h"

#include "engine/services/Md5.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace engine {

// worker_ is declared last, so the fields Run writes exist before the thread starts.
Md5Job::Md5Job(std::filesystem::path path) : worker_([this, path = std::move(path)] { Run(path); }) {}

Md5Job::~Md5Job() {
  if (worker_.joinable()) worker_.join();
}

void Md5Job::Run(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) {
    error_ = "cannot read " + path.string();
  } else {
    digest_ = Md5::Hex(bytes);
  }
  // The release store comes last, so a reader whose acquire load sees true also sees digest_ or
  // error_ complete.
  finished_.store(true, std::memory_order_release);
}

}  // namespace engine
