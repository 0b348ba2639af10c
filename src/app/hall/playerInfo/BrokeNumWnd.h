#pragma once
// The bankruptcy lists (layout "hall/brokeNum", rows "hall/broke_rank_item"), opened with
// {brokeType}: 1 the players the player has bankrupted (50202), 2 the player's own bankruptcies
// (50204). Headers by kind: lab_title "使对手破产次数" / "被破产次数", lab_bean "赢金豆" / "输金豆",
// lab_num2 "赢次数" / "输次数". Each row: lab_num its position, lab_nick "niN", lab_game "gaN",
// lab_bean "ca", lab_win_num "nu", lab_time "onD".
//
// Three tabs stand for the order types: btn_time 1 (by time), btn_bean 2 (by beans), btn_num 3 (by
// count). The window opens on tab 1. A tap marks its tab at once (its button
// "hall/Common/btn_choose.png", the others "hall/Common/btn_unchoose.png"; captions img_time,
// img_bean, img_num "hall/playerInfo/text_rank_<time|bean|num>1.png" for the marked tab and "...2.png"
// for the others). Tab 1 refills from the cache; tabs 2 and 3 refill from it once their list has
// arrived, else the loading view and 50201 (kind 1) or 50203 (kind 2) with that "orT" go out and
// the reply refills the list, but only while that tab is still the marked one.
#include <string>

#include "app/hall/playerInfo/RankListWnd.h"

namespace engine::ui {
class Button;
class ImageView;
}  // namespace engine::ui

namespace app {

class BrokeNumWnd : public RankListWnd {
 public:
  static constexpr const char* kClassName = "BrokeNumWnd";
  const char* getClassName() const override { return kClassName; }
  static constexpr const char* kChosen = "hall/Common/btn_choose.png";
  static constexpr const char* kUnchosen = "hall/Common/btn_unchoose.png";

  explicit BrokeNumWnd(const engine::Json& data);

  void onInit() override;

  // Empties the list and adds the cached rows of this window's kind and that order type.
  void resetListView(int orderType);
  // A tab tap.
  void chooseTab(int orderType);

  int getBrokeType() const { return m_brokeType; }
  int getMarkedOrder() const { return m_marked; }

 protected:
  const engine::Json& rows() const override;
  void fillRow(engine::ui::Widget& row, const engine::Json& data, int position) override;

 private:
  void markTab(int orderType);
  const engine::Json& cached(int orderType) const;

  int m_brokeType = 1;
  int m_marked = 1;
  engine::ui::Button* m_tabs[3] = {};
  engine::ui::ImageView* m_captions[3] = {};
};

}  // namespace app
