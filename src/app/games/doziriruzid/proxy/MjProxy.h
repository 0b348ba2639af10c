#pragma once
// The changzhou state store: the rizirave store, building changzhou seat records, whose message
// cache is a one-at-a-time queue of every discard, action and draw (also after the deal).
//
// It keeps only the queue's data; when records join, show and go is the changzhou mediator's
// pacer's to decide (doziriruzid/mediator/RecordPacer.h). The head of the queue is the record on
// show; it stays in the queue until the table has finished showing it. The table reads the head
// (queueHead) for the record it is showing; a discard is also `_playCardData`, another action
// `_actionData`. While records wait the busy flag (getIsOnAction) is set and the own seat takes
// no discard.
#include "app/games/doziriruzid/mediator/game/data/Player.h"
#include "app/games/rizirave/proxy/MjProxy.h"

#include <optional>
#include <string>

namespace app::doziriruzid {

class MjProxy : public rizirave::MjProxy {
 public:
  // The changzhou store of the visit, or null when none is installed (or the installed one is
  // the plain store).
  static MjProxy* current();
  // `store` as the changzhou store, or null when it is the plain one.
  static MjProxy* of(rizirave::MjProxy& store) { return dynamic_cast<MjProxy*>(&store); }
  static const MjProxy* of(const rizirave::MjProxy& store) { return dynamic_cast<const MjProxy*>(&store); }

  std::shared_ptr<rizirave::Player> newPlayer() const override { return std::make_shared<Player>(); }
  // The changzhou voices read "dialect_status" at each clip: the setting is only stored.
  void setDialectPlaying(bool on) override;

  // The queue empties (a new hand, a snapshot, a new table root, a resume): nothing is on show
  // any more, so the own discard is free again.
  void dropPending() override;
  // The record on show, or null when the queue is empty.
  const rizirave::MjCachedMessage* queueHead() const { return _msgCache.empty() ? nullptr : &_msgCache.front(); }

  // The last kind of record the table finished showing ("" at first).
  void setCurrentAction(std::string action) { m_currentAction = std::move(action); }
  const std::string& getCurrentAction() const { return m_currentAction; }
  // Records are on show or waiting; the own discard is refused meanwhile.
  void setIsOnAction(bool on) { m_isOnAction = on; }
  bool getIsOnAction() const { return m_isOnAction; }
  // The own discard was already drawn on the table before its echo came.
  void setIsPlayMahjong(bool on) { m_isPlayMahjong = on; }
  bool getIsPlayMahjong() const { return m_isPlayMahjong; }
  // An action is being shown; absent until the table first says.
  void setIsAction(bool on) { m_isAction = on; }
  std::optional<bool> getIsAction() const { return m_isAction; }

 private:
  std::string m_currentAction;
  bool m_isOnAction = false;
  bool m_isPlayMahjong = false;
  std::optional<bool> m_isAction;
};

}  // namespace app::doziriruzid
