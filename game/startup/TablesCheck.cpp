/*
 * Checks the shipped tables and the game settings against each other and gathers what is wrong as
 * lines of text. Each table is first read whole, which reports cells that do not convert and fills
 * its set of keys; later steps look up references in those sets, such as the texts a treasure or
 * password names. Problems do not stop the run, so one pass reports as many as it can. The unlock
 * lists of the experience table also decide which maps must exist, so that table is checked before
 * the maps.
 */
#include "game/startup/TablesCheck.h"

#include <fmt/format.h>

#include <algorithm>
#include <deque>
#include <optional>
#include <map>
#include <set>
#include <string_view>

#include "game/numbers/LargeNumberController.h"
#include "game/startup/AwardTemplate.h"
#include "game/startup/ConfigManager.h"
#include "game/startup/ExpTemplate.h"
#include "game/startup/GameSetting.h"
#include "game/startup/MapTemplate.h"
#include "game/startup/MessageTemplate.h"
#include "game/startup/PasswordTemplate.h"
#include "game/startup/SoundTemplate.h"
#include "game/startup/StringTemplate.h"
#include "game/startup/TableText.h"

namespace game {
namespace {

// Keys that the game's code looks up by name.
constexpr std::string_view kCodeStringKeys[] = {"@1009", "@1011", "@1015", "@1017", "@1022", "@1040", "@1050", "@1055"};
constexpr std::string_view kMessageKeys[] = {"notify:nextday", "notify:thirdday", "notify:fourthday"};
constexpr std::string_view kSoundKeys[] = {
    "Unpacking", "Drop",   "CloseGold", "TouchGold", "Wriggle01",  "Wriggle02", "Wriggle03", "Hit01",
    "Hit03",     "Correct", "Activation", "LevelUp", "gold",       "gold_N",    "gold02",    "Gold02",
    "Bubble",    "Collecting", "Collected", "BookOpen", "click",   "bgm",       "bgm02"};
// This key must be among the award rows; CheckAwards reports its absence.
constexpr std::string_view kGoldBoxAward = "Award_Gold_1";
// Award rows of this AwardLevel hold a plain integer in GiftGold, where other rows hold a large
// number with units.
constexpr int kSpecialGiftGrade = 100;

// One table text read for checking: its rows in order, each with its fields.
struct Table {
  std::string file;
  // The fields of these rows are views into Checker::text_, so a Table must not outlive its
  // Checker.
  std::vector<TableRow> rows;
  std::set<std::string, std::less<>> keys;
};

// Serves one run: the tables, unlock levels and report build up in its members, and Run moves the
// report out at the end.
class Checker {
 public:
  TablesCheck::Report Run() {
    // Both string tables are read before the checks start, because NeedText looks in each of them.
    strings_ = Read<StringTemplate>("StringTemplate");
    chinese_ = Read<StringTemplate>("StringTemplate_Chinese");
    const Table awards = Read<AwardTemplate>("AwardTemplate");
    const Table exp = Read<ExpTemplate>("ExpTemplate");
    const Table maps = Read<MapTemplate>("MapTemplate");
    const Table passwords = Read<PasswordTemplate>("PasswordTemplate");
    sounds_ = Read<SoundTemplate>("SoundTemplate");
    const Table messages = Read<MessageTemplate>("MessageTemplate");
    CheckStrings();
    // Null when the settings give no object; CheckAwards then skips its Rank test.
    const GameSetting* setting = CheckSetting();
    CheckAwards(awards, setting);
    // Must come before CheckMaps, since it fills lockLevels_ and goldLevel_, which decide the maps
    // to look for.
    CheckExp(exp, awards);
    CheckMaps(maps, exp);
    CheckPasswords(passwords);
    CheckSounds();
    CheckMessages(messages);
    return std::move(report_);
  }

 private:
  template <class... Args>
  void Problem(fmt::format_string<Args...> format, Args&&... args) {
    report_.problems.push_back(fmt::format(format, std::forward<Args>(args)...));
  }

  template <class Row>
  Table Read(const std::string& name) {
    Table table{ConfigManager::TablePath(name) + ".txt", {}, {}};
    const std::string text = ConfigManager::GetConfigText(ConfigManager::TablePath(name));
    if (TableText::IsBlank(text)) {
      Problem("{}: the table is missing or empty", table.file);
      // The empty table goes on through the later checks, so the keys that others need from it are
      // reported as missing too.
      return table;
    }
    // Stored before splitting, because the rows keep views into the text and the local string ends
    // with this call. Growing a vector could move short strings, whose characters lie inside the
    // object, and leave those views dangling.
    text_.push_back(text);
    const auto pieces = TableText::SplitRows(text_.back());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      if (TableText::IsBlank(pieces[i])) {
        // A blank last piece is accepted, since a separator at the very end produces one:
        // "a%-%b%-%" splits into three pieces. Blank rows elsewhere are reported, counted from 1.
        if (i + 1 < pieces.size()) Problem("{}: row {} is blank", table.file, i + 1);
        continue;
      }
      ++report_.rows;
      TableRow row(pieces[i]);
      // Runs before the key is inserted below; the other way round, every row would count as a
      // duplicate of itself.
      CheckRow(table, row);
      Row cells;
      // The filled record is thrown away; the call is made for the problems it adds about missing
      // and unconvertible cells.
      Row::Columns().Read(row, &cells, table.file, report_.problems);
      table.keys.insert(row.Key());
      table.rows.push_back(std::move(row));
    }
    return table;
  }

  void CheckRow(const Table& table, const TableRow& row) {
    const std::string key = row.Key();
    // The empty test comes first because size() - 1 would wrap for an empty key. Looking at the
    // first and last characters is enough to find white space around it.
    if (key.empty() || TableText::IsBlank(key.substr(0, 1)) || TableText::IsBlank(key.substr(key.size() - 1))) {
      Problem("{}: key \"{}\" is empty or has white space around it", table.file, key);
    }
    if (table.keys.contains(key)) Problem("{}: key \"{}\" appears twice", table.file, key);
  }

  void NeedText(std::string_view key, const std::string& user) {
    // A text is needed in both string tables, so a key absent from both gives two problems.
    for (const Table* table : {&strings_, &chinese_}) {
      if (!table->keys.contains(key)) Problem("{}: text \"{}\" (used by {}) is missing", table->file, key, user);
    }
  }

  void CheckStrings() {
    // Compares in both directions, so a key held by just one table is reported once, against the
    // table that lacks it.
    for (const auto& [a, b] : {std::pair{&strings_, &chinese_}, std::pair{&chinese_, &strings_}}) {
      for (const std::string& key : a->keys) {
        if (!b->keys.contains(key)) Problem("{}: text \"{}\" is missing (it is in {})", b->file, key, a->file);
      }
    }
    for (std::string_view key : kCodeStringKeys) {
      for (const Table* table : {&strings_, &chinese_}) {
        if (!table->keys.contains(key)) Problem("{}: text \"{}\" that the game reads is missing", table->file, key);
      }
    }
  }

  const GameSetting* CheckSetting() {
    const std::string file = std::string(GameSetting::ResourcePath) + ".json";
    const std::string text = ConfigManager::GetConfigText(std::string(GameSetting::ResourcePath));
    std::vector<std::string> problems;
    setting_ = GameSetting::FromJson(text, file, problems);
    // Copied before the null test, so the reasons are still reported when no settings come back.
    for (std::string& problem : problems) report_.problems.push_back(std::move(problem));
    if (!setting_) return nullptr;
    for (std::size_t i = 0; i < setting_->lis_AwardRarityData.size(); ++i) {
      NeedText(setting_->lis_AwardRarityData[i].str_LevelName, fmt::format("{} rarity {}", file, i));
    }
    const int thresholds[] = {setting_->i_RandomHappy, setting_->i_RandomAnger, setting_->i_RandomTime,
                              setting_->i_RandomSpeed, setting_->i_RandomEarnings};
    // Equal neighbours pass, and once the order holds the last value is the largest: 10, 10, 40,
    // 70, 100 is accepted, 10, 40, 30, 70, 100 is not.
    if (!std::is_sorted(std::begin(thresholds), std::end(thresholds)) || thresholds[4] > 100) {
      Problem("{}: the bubble thresholds i_RandomHappy … i_RandomEarnings must rise and stay within 100", file);
    }
    if (setting_->v2_ExhibitionRandom.x > setting_->v2_ExhibitionRandom.y) {
      Problem("{}: v2_ExhibitionRandom's x is above its y", file);
    }
    // Points into the member setting_, so it stays valid for the rest of the run.
    return &*setting_;
  }

  // The parser skips unit symbols it does not know; in shipped data every symbol must be known.
  void NeedNumber(const Table& table, const std::string& key, std::string_view column, std::string_view text) {
    // Items are separated by "." and carry their unit after "^": for "7^x.3^y" the loop looks up
    // x, then y. An item without "^" counts as unknown, so an empty text fails, and the first
    // unknown item ends the loop.
    bool known = true;
    for (std::string_view rest = text; known;) {
      const auto cut = rest.find('.');
      const std::string_view item = rest.substr(0, cut);
      const auto caret = item.find('^');
      known = caret != std::string_view::npos && LargeNumberController::Dic_UnitValueSort().contains(item.substr(caret + 1));
      if (cut == std::string_view::npos) break;
      rest.remove_prefix(cut + 1);
    }
    // The parser is asked only when the units are known, and either failure gives the same single
    // problem.
    if (!known || !LargeNumberController::ToScientificCountForTemp(text, false)) {
      Problem("{}: row \"{}\" {} \"{}\" is not a large number", table.file, key, column, text);
    }
  }

  void CheckAwards(const Table& table, const GameSetting* setting) {
    if (!table.keys.contains(kGoldBoxAward)) Problem("{}: the gold-box row \"{}\" is missing", table.file, kGoldBoxAward);
    for (const TableRow& fields : table.rows) {
      // Read has already reported a short row, and checking the defaults left in its missing
      // columns would add misleading problems. The added 1 stands for the key, which Count leaves
      // out.
      if (fields.FieldCount() < AwardTemplate::Columns().Count() + 1) continue;
      const AwardTemplate row = AwardTemplate::FromRow(fields);
      NeedText(row.ModelName, table.file + " row " + row.key);
      NeedNumber(table, row.key, "SellPrice", row.SellPrice);
      NeedNumber(table, row.key, "SellPriceFloating", row.SellPriceFloating);
      NeedNumber(table, row.key, "Earnings", row.Earnings);
      if (row.AwardLevel == kSpecialGiftGrade) {
        if (!TableText::ParseInt(row.GiftGold)) {
          Problem("{}: row \"{}\" GiftGold \"{}\" of a grade-100 gift is not an integer", table.file, row.key, row.GiftGold);
        }
      } else {
        NeedNumber(table, row.key, "GiftGold", row.GiftGold);
      }
      if (row.AwardModel.empty()) Problem("{}: row \"{}\" has no AwardModel", table.file, row.key);
      // Neither coefficient may be negative and at least one must be above zero: 0 and 5 pass, 0
      // and 0 or -1 and 5 are reported.
      if (row.LevelCoefficientA < 0 || row.LevelCoefficientB < 0 ||
          (row.LevelCoefficientA == 0 && row.LevelCoefficientB == 0)) {
        Problem("{}: row \"{}\" level coefficients {} and {} do not make the level thresholds grow", table.file,
                row.key, row.LevelCoefficientA, row.LevelCoefficientB);
      }
      // Rank is an index into the rarity list, so with five rarities the valid ranks are 0 to 4.
      if (setting != nullptr && (row.Rank < 0 || static_cast<std::size_t>(row.Rank) >= setting->lis_AwardRarityData.size())) {
        Problem("{}: row \"{}\" Rank {} has no rarity in the settings", table.file, row.key, row.Rank);
      }
    }
  }

  // Unlock lists: kind,value pairs; kinds 1, 2 and 4 take a level, kind 3 a table-form gold gift.
  void CheckUnlockList(const Table& table, const ExpTemplate& row, const Table& awards) {
    std::vector<std::string_view> items;
    std::string_view list = row.UnclockGift;
    // Splits at commas and keeps empty pieces, so "1,3,4,2" becomes four items: lock level 3, then
    // gold level 2. An empty list still yields one empty item, which is why the return below comes
    // before the pair test.
    for (auto cut = list.find(','); ; cut = list.find(',')) {
      items.push_back(list.substr(0, cut));
      if (cut == std::string_view::npos) break;
      list.remove_prefix(cut + 1);
    }
    if (row.UnclockGift.empty()) return;
    if (items.size() % 2 != 0) Problem("{}: row \"{}\" unlock list \"{}\" is not kind,value pairs", table.file, row.key, row.UnclockGift);
    if (row.GiftIcon.empty()) Problem("{}: row \"{}\" has an unlock list but no GiftIcon, so it is never applied", table.file, row.key);
    // Stopping at i + 1 leaves out an unpaired last item, which the test above has already
    // reported.
    for (std::size_t i = 0; i + 1 < items.size(); i += 2) {
      const std::string_view kind = items[i];
      const std::string_view value = items[i + 1];
      if (kind == "3") {
        NeedNumber(table, row.key, "gold gift", value);
        continue;
      }
      if (kind != "1" && kind != "2" && kind != "4") {
        Problem("{}: row \"{}\" unlock kind \"{}\" is unknown", table.file, row.key, kind);
        continue;
      }
      const auto level = TableText::ParseInt(value);
      if (!level || *level < 1) {
        Problem("{}: row \"{}\" unlock value \"{}\" is not a level", table.file, row.key, value);
        continue;
      }
      // Only noted here; CheckMaps later requires a map for each of these levels.
      if (kind == "1") lockLevels_.insert(*level);
      // Keeps the highest level over all rows; CheckMaps derives the number of gold-box maps from
      // it.
      if (kind == "4") goldLevel_ = std::max(goldLevel_, *level);
      if (kind == "2" && !HasGrade(awards, *level)) {
        Problem("{}: row \"{}\" unlocks grade {}, which no treasure has", table.file, row.key, *level);
      }
    }
  }

  // True when at least one award row has this grade as its AwardLevel.
  static bool HasGrade(const Table& awards, int grade) {
    return std::any_of(awards.rows.begin(), awards.rows.end(),
                       [grade](const TableRow& row) { return AwardTemplate::FromRow(row).AwardLevel == grade; });
  }

  void CheckExp(const Table& table, const Table& awards) {
    // Starting both at zero makes the first row begin at Level 1 with LastExp 0. If it ends at
    // 100, the second must be Level 2, start at exactly 100 and end above that.
    int previousMax = 0;
    int previousLevel = 0;
    for (const TableRow& fields : table.rows) {
      const ExpTemplate row = ExpTemplate::FromRow(fields);
      if (row.Level != previousLevel + 1) Problem("{}: row \"{}\" Level {} does not follow {}", table.file, row.key, row.Level, previousLevel);
      if (row.LastExp != previousMax || row.MaxExp <= row.LastExp) {
        Problem("{}: row \"{}\" experience {} to {} does not continue from {}", table.file, row.key, row.LastExp,
                row.MaxExp, previousMax);
      }
      // Carries on from the row as it stands, even a reported one, so a single gap is not repeated
      // for the rows after it.
      previousMax = row.MaxExp;
      previousLevel = row.Level;
      CheckUnlockList(table, row, awards);
    }
  }

  // Map counts per lock level; the fallback draw picks any lock level up to the current one with
  // an index up to the current level's count, so lower levels need at least as many maps.
  void CheckMaps(const Table& table, const Table& exp) {
    std::map<int, int> counts;
    for (const TableRow& fields : table.rows) {
      const MapTemplate row = MapTemplate::FromRow(fields);
      if (row.LevelPrefab.empty()) Problem("{}: row \"{}\" has no LevelPrefab", table.file, row.key);
      if (!sounds_.keys.contains(row.SoundCloseDoor)) {
        Problem("{}: row \"{}\" sound \"{}\" is not in {}", table.file, row.key, row.SoundCloseDoor, sounds_.file);
      }
      // Equal shares pass, as do the limits themselves: 0, 0.5 and 1 are accepted.
      if (!(row.OneStar <= row.TowStar && row.TowStar <= row.ThreeStar && row.OneStar >= 0 && row.ThreeStar <= 1)) {
        Problem("{}: row \"{}\" star shares must rise from OneStar to ThreeStar within 0..1", table.file, row.key);
      }
      if (row.MaxTime <= 0) Problem("{}: row \"{}\" MaxTime must be positive", table.file, row.key);
    }
    // Counts maps by key: "1_1", "1_2" and "2_1" give level 1 two maps and level 2 one. Numbers
    // must run on from 1, as counting stops at the first one missing. Indexing counts creates a
    // level's entry at zero on first use.
    for (int level = 1; table.keys.contains(fmt::format("{}_1", level)); ++level) {
      while (table.keys.contains(fmt::format("{}_{}", level, counts[level] + 1))) ++counts[level];
    }
    for (int level : lockLevels_) {
      if (!counts.contains(level)) Problem("{}: lock level {} (unlocked in {}) has no map \"{}_1\"", table.file, level, exp.file, level);
    }
    for (const auto& [level, count] : counts) {
      // The loop above fills levels from 1 without gaps, so the entry for level - 1 exists and the
      // lookup adds nothing to the map being walked.
      if (level > 1 && count > counts[level - 1]) {
        Problem("{}: lock level {} has {} maps but level {} only {}", table.file, level, count, level - 1, counts[level - 1]);
      }
    }
    // A highest gold level of 4 needs Gold_1 to Gold_3; levels 1 and 2 both need just Gold_1.
    for (int index = 1; index <= std::max(1, goldLevel_ - 1); ++index) {
      if (!table.keys.contains(fmt::format("Gold_{}", index))) {
        Problem("{}: gold-box map \"Gold_{}\" is missing", table.file, index);
      }
    }
  }

  void CheckPasswords(const Table& table) {
    for (const TableRow& fields : table.rows) {
      const PasswordTemplate row = PasswordTemplate::FromRow(fields);
      NeedText(row.HintConundrum, table.file + " row " + row.key);
      if (row.PasswordCount < 1 || row.PasswordCount > 4) Problem("{}: row \"{}\" wheel count {} is not 1-4", table.file, row.key, row.PasswordCount);
      // All four digits are tested whatever PasswordCount says, so a wheel beyond the count must
      // also hold 0 to 9.
      for (int digit : {row.PasswordA, row.PasswordB, row.PasswordC, row.PasswordD}) {
        if (digit < 0 || digit > 9) Problem("{}: row \"{}\" digit {} is not 0-9", table.file, row.key, digit);
      }
    }
  }

  void CheckSounds() {
    for (std::string_view key : kSoundKeys) {
      if (!sounds_.keys.contains(key)) Problem("{}: sound \"{}\" that the game plays is missing", sounds_.file, key);
    }
    for (const TableRow& fields : sounds_.rows) {
      const SoundTemplate row = SoundTemplate::FromRow(fields);
      if (row.ClipPath.empty()) Problem("{}: row \"{}\" has no ClipPath", sounds_.file, row.key);
      // Both ends are allowed, so a volume of 0 or 1 passes.
      if (row.volume < 0 || row.volume > 1) Problem("{}: row \"{}\" volume {} is not 0-1", sounds_.file, row.key, row.volume);
    }
  }

  void CheckMessages(const Table& table) {
    for (std::string_view key : kMessageKeys) {
      if (!table.keys.contains(key)) Problem("{}: message \"{}\" that the game reads is missing", table.file, key);
    }
    for (const TableRow& row : table.rows) {
      // Takes the raw textKeys cell instead of calling MessageTemplate::FromRow, which looks texts
      // up through StringTemplate::Tem and not in the two tables read here.
      std::string_view keys = row.Field(1);
      if (TableText::IsBlank(keys)) Problem("{}: row \"{}\" names no text", table.file, row.Key());
      for (auto cut = keys.find(','); ; cut = keys.find(',')) {
        // Empty pieces are passed over, just as MessageTemplate::FromRow does when it builds the
        // list.
        if (!keys.substr(0, cut).empty()) NeedText(keys.substr(0, cut), table.file + " row " + row.Key());
        if (cut == std::string_view::npos) break;
        keys.remove_prefix(cut + 1);
      }
    }
  }

  TablesCheck::Report report_;
  std::deque<std::string> text_;  // the texts the rows point into; a deque never moves them
  Table strings_;
  Table chinese_;
  Table sounds_;
  // Holds the settings that CheckSetting returns a pointer to, so it must not be reset during a
  // run.
  std::optional<GameSetting> setting_;
  // Levels from unlock pairs of kind 1; a set, so a level unlocked twice is checked once.
  std::set<int> lockLevels_;
  // Highest level from unlock pairs of kind 4, or 1 when there are none.
  int goldLevel_ = 1;
};

}  // namespace

// A fresh Checker for each call keeps levels and problems of an earlier run out of the report,
// which is moved out before the texts are destroyed.
TablesCheck::Report TablesCheck::Run() { return Checker().Run(); }

}  // namespace game
