#pragma once
// The game's localized label formatters. All but DayTextFormatter write
// their label only when their owner sets their values (or calls
// UpdateLocalizedTextManual), and from then on at every language change.

#include <cstdint>
#include <string>

#include "game/ui/localized_formatter.h"

namespace game {

/// A formatter whose show handler does nothing: its owner drives it.
class OwnerDrivenFormatter : public FormatStringLocalization {
 protected:
  void OnShown() override {}
};

/// Translation with {0} = `param`, set by SetParam.
class ParamTextFormatter : public OwnerDrivenFormatter {
 public:
  std::string param;

  void SetParam(std::string value);
  void UpdateLocalizedText() override;
};

/// Translation with {0} = `param`; SetTerm changes the term too.
class TermParamTextFormatter : public ParamTextFormatter {
 public:
  void SetTerm(const std::string& term, std::string value);
};

class ClaimVipTextFormatter final : public TermParamTextFormatter {};
class PurchaseStatusTextFormatter final : public TermParamTextFormatter {};
class ZidudRaceTextFormatter final : public ParamTextFormatter {};
/// The home screen passes the daily challenge's opening level.
class UnlockLevelTextFormatter final : public ParamTextFormatter {};

/// As TermParamTextFormatter, with the secondary term "font".
class SkinTargetTextFormatter final : public ParamTextFormatter {
 public:
  void SetTerm(const std::string& term, std::string value);
};

/// The translation itself.
class SkinNameTextFormatter final : public OwnerDrivenFormatter {
 public:
  void SetTerm(const std::string& term);
  void UpdateLocalizedText() override;
};

/// Translation with {0} = `playedTime`.
class PlayedTimeFormatter final : public OwnerDrivenFormatter {
 public:
  std::string playedTime;

  void SetPlayedTime(std::string time);
  void UpdateLocalizedText() override;
};

/// "unlock_at_level_x" with 3 before the saved level 2, else the levels left to the spin.
class SpinUnlockTextFormatter final : public OwnerDrivenFormatter {
 public:
  std::int32_t unlockLevel = 0;

  void SetParam(std::int32_t level);
  void UpdateLocalizedText() override;
};

/// Translation with {0} = the saved rank; the leaderboard updates it.
class UserRankTextFormatter final : public OwnerDrivenFormatter {
 public:
  void UpdateLocalizedText() override;
};

/// Keeps the base's show handler and writes nothing; `day` carries no behaviour.
class DayTextFormatter final : public FormatStringLocalization {
 public:
  std::int32_t day = 0;
};

/// Translation with {0} = `dayValue`, on start and whenever shown.
class DayTextLocalizeFormatter final : public LocalizeStringFormatter {
 public:
  std::string dayValue;

  void Start() override;

 protected:
  void OnShown() override;
};

}  // namespace game
