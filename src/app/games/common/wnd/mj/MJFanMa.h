#pragma once
// The hongzhong table's bonus-tile show, on the layout "games/hongzhong/fangma": four face-down
// cards slide into a row, turn over one after another, and the two hits shine while the other
// cards dim. Its content is fixed: every card turns up the 1 of characters and the hits are the
// first and the third card; the window's data is kept and never read. Nothing closes it but the
// window stack.
//
// Row: four copies of `clonePanel` in `animationPanel`, 50 px apart, the row centred on the
// area; card 1 takes the rightmost slot, card 4 the leftmost. Each card holds the back
// "startFrame.png" (lower-left anchored) and starts 30 px above the area's bottom at the mirror
// image of its slot left of the area (x = - slot - card width).
//
// Show, all cards at once from the opening, card n (1..4):
//   0.1 n s         the card slides to its slot
//   + 0.15 s        the card picture turns: "fanma1.png" .. "fanma5.png", 0.04 s a frame, after a
//                   0.04 s delay; the last frame stays
//   turn ends       the face "1w.png" goes on the card, centred across, 15 px above its centre;
//                   a hit shines: "fanmalight1.png" .. "fanmalight14.png" at scale 3 on the card's
//                   top centre 20 px down, 0.04 s a frame after a 0.04 s delay, then removed
//   last shine ends every card that is no hit dims its panel, picture and face to opacity 50
// So card 4 is in its slot at 0.4 s and turns at 0.59 s, and the dimming comes at 1.29 s, when
// the shine of card 3 ends. A card's panel does not pass its opacity on, so a dimmed card shows
// at 50 of 255.
#include <vector>

#include "app/hall/common/UIWndBase.h"
#include "engine/scene/Sprite.h"
#include "engine/util/Json.h"

namespace app {

class MJFanMa : public UIWndBase {
 public:
  static constexpr const char* kClassName = "MJFanMa";
  const char* getClassName() const override { return kClassName; }
  static constexpr const char* kLayout = "games/hongzhong/fangma";
  static constexpr const char* kTileAtlas = "games/common/mj/majiang_pai.plist";
  static constexpr const char* kFlipAtlas = "games/hongzhong/hongzhong/fangma.plist";
  static constexpr const char* kLightAtlas = "games/hongzhong/hongzhong/fanmalight.plist";
  static constexpr const char* kBackFrame = "startFrame.png";
  static constexpr const char* kFaceFrame = "1w.png";
  static constexpr int kCardCount = 4;
  static constexpr float kGap = 50;
  static constexpr float kStartY = 30;
  static constexpr double kFrameSeconds = 0.04;
  static constexpr double kTurnWait = 0.15;
  static constexpr int kTurnFrames = 5;
  static constexpr int kLightFrames = 14;
  static constexpr std::uint8_t kDimOpacity = 50;

  struct Card {
    engine::ui::Widget* cloneUI = nullptr;  // the card's panel
    engine::SpritePtr card;                 // the card picture
    bool isMa = false;                      // a hit
    engine::SpritePtr mj;                   // the face, once turned
  };

  // The first argument is kept as `m_data`; the rest are the window base's.
  explicit MJFanMa(const engine::Json& data = nullptr);

  void onInit() override;
  void onClose() override {}

  void createAnimation();
  void playLightAnimation(engine::ui::Widget* panel, engine::Sprite* tile);

  const std::vector<float>& getPosTable() const { return m_posTable; }
  const std::vector<Card>& getUiTable() const { return m_uiTable; }
  int getMaNum() const { return m_maNum; }
  int getLightNum() const { return m_lightNum; }

 private:
  void onTurned(std::size_t index);
  void onLightEnded();

  engine::ui::Widget* m_animationPanel = nullptr;
  std::vector<float> m_posTable;
  std::vector<Card> m_uiTable;
  int m_maNum = 0;
  int m_lightNum = 0;
};

}  // namespace app
