#pragma once
// Downloads the common and the category configuration at every start, reads them into the ad
// manager and the reminder planner, then fetches the cross-promotion images: the menu ad
// image, which opens the menu as soon as it is there, and the more-games list's images.
// Lives beside the ad manager in the start-up scene and acts by itself when it first runs.

#include <optional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "platform/xml/xml_document.h"

namespace monetisation {

class XMLReader : public engine::Behaviour {
  DV_BEHAVIOUR(XMLReader, engine::Behaviour)
 public:
  static inline XMLReader* instance = nullptr;

  platform::XmlElement MainNode;
  platform::XmlElement MainMenuAdNode;
  platform::XmlElement MoreGamesNode;
  int NextMGIndex = 0;

  static void Describe(engine::Description<XMLReader>& d);
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  engine::Coroutine LoadAllCommonXML();
  engine::Coroutine LoadMenuAdXML();
  void ReadAllCommonXmlData();
  void ReadMenuAdXmlData();
  engine::Coroutine LoadMenuAd();
  engine::Coroutine DownloadImg(std::string url, int Index);
  int IsFoundMGLink(int Index) const;

 private:
  void StartMoreGames();
  void NextDownload();

  // The elements above point into these, so they live as long as the reader.
  std::optional<platform::XmlDocument> commonDocument_;
  std::optional<platform::XmlDocument> categoryDocument_;
};

}  // namespace monetisation
