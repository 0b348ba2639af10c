#include "app/hall/data/UserHuoBiShengMing.h"

namespace app::UserHuoBiShengMing {

// Written in neutral terms: it names neither the game nor its operator, so it reads the same
// whoever runs the service.
std::string_view text() {
  return "   本游戏中的虚拟货币（包括钻石、金豆等）仅供用户本人在游戏内使用，"
         "不能兑换为现金或实物，运营方不予回购，用户之间也不得赠与或转让。"
         "严禁以任何形式买卖虚拟货币或借此进行其他交易；一经发现参与交易的账号，"
         "运营方有权清除其虚拟货币，并冻结或封停该账号。"
         "请各位用户自觉遵守，共同维护公平的游戏环境。";
}

}  // namespace app::UserHuoBiShengMing
