#pragma once
// Head portraits of other players, shared by the battles' match screens and the rank list: kept in
// memory for the whole run under a key, and on disk as "<data folder>/<MD5 of the address>.png" so
// a later run finds them without the web. Load tries memory, then the file, then the web.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

namespace qv {

class Component;
class Texture;

class PictureManager {
 public:
  static constexpr double kRequestSeconds = 15;
  static constexpr uint64_t kMaxPictureBytes = 4 << 20;

  // The first picture stored under a key stays.
  static void AddRankingHeadProtrait(const std::string& key, std::shared_ptr<Texture> picture);
  static std::shared_ptr<Texture> GetRankingHeadProtrait(const std::string& key);
  static bool IsHaveRankingHeadProtrait(const std::string& key);

  // The local player's name, stars text and portrait as the rank list last showed them.
  static void SetMyInformation(std::string name, std::string stars,
                               std::shared_ptr<Texture> portrait);
  static std::tuple<std::string, std::string, std::shared_ptr<Texture>> GetMyInformation();
  static void SetRankingHeadProtrait(std::shared_ptr<Texture> portrait);

  // MD5 of the address, lower-case hex: the memory key and the file's name.
  static std::string KeyOf(std::string_view url);
  static std::string LocalPath(std::string_view url);

  // The picture of an http(s) address, or none when it cannot be had (logged). A memory hit is
  // handed over before Load returns; the rest arrives in a later frame, and never once the host
  // is gone. A file that no longer decodes is dropped and fetched again.
  using Done = std::function<void(std::shared_ptr<Texture>)>;
  static void Load(Component* host, const std::string& url, Done done);

  // Empties the memory (tests; files stay).
  static void ClearMemory();
};

}  // namespace qv
