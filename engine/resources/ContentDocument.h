#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

/// A parsed content file (a prefab or a scene): the JSON stays inside the resources module.
class ContentDocument {
 public:
  struct Data;

  /// Parses text from file; on a syntax error returns nullptr and appends a message naming it.
  static std::shared_ptr<const ContentDocument> Parse(const std::string& text, const std::string& file,
                                                      std::vector<std::string>& problems);
  explicit ContentDocument(std::unique_ptr<Data> data, std::string file);
  ~ContentDocument();

  /// The file it was read from, for messages.
  const std::string& file() const { return file_; }
  /// The parsed tree (for the builder).
  const Data& data() const { return *data_; }

 private:
  std::unique_ptr<Data> data_;
  std::string file_;
};

}  // namespace engine
