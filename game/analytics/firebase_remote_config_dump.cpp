// The developer's dump of the live remote configuration into the local defaults text.

#include <nlohmann/json.hpp>

#include "engine/util/log.h"
#include "game/analytics/firebase_manager.h"
#include "game/tools/tool_folder.h"
#include "platform/remote_config/remote_config.h"

namespace game {

// Builds the JSON in memory first, then hands the text to SaveJsonToFile, whose result it returns.
bool FirebaseManager::SaveRemoteConfig(const ToolFolder& resources) {
  // An ordered_json object keeps insertion order, so the file follows the order Keys() gives; no
  // keys yields "{}".
  nlohmann::ordered_json values = nlohmann::ordered_json::object();
  platform::RemoteConfig& config = Config();
  // Values are stored in text form, so a number such as 5 is written as the string "5".
  for (const std::string& key : config.Keys()) values[key] = config.GetValue(key).AsString();
  return SaveJsonToFile(values.dump(2) + "\n", kRemoteConfigDefaultFile, resources);
}

bool FirebaseManager::SaveJsonToFile(const std::string& jsonText, const std::filesystem::path& filePath,
                                     const ToolFolder& folder) {
  std::string error;
  // A failed write is logged with the folder's own message and returned as false.
  if (!folder.WriteFile(filePath, jsonText, error)) {
    engine::log::Error("JSON not saved: {}", error);
    return false;
  }
  engine::log::Info("JSON saved to: {}", (folder.root() / filePath).string());
  return true;
}

}  // namespace game
