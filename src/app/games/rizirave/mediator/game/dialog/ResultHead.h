#pragma once
// The header of a seat in the bean-room result dialog and its panels (head picture, dealer and
// broke marks, nickname, beans), and the head picture rule: only local files, nothing is
// downloaded.
//
// The seat's icon id, as text: longer than 3 characters it is a file name, loaded when it is
// one bare name (no folder, no ".." and the like) and the file is found; otherwise a picture
// number, digits only, "0" counting as "1", loaded as "hall/Common/default_head_<n>.png" when
// that file is found. In every other case the image keeps what the layout gave it.
#include <memory>
#include <string>

namespace engine::ui {
class ImageView;
class Widget;
}  // namespace engine::ui

namespace app::rizirave {

class MjProxy;

// The picture the icon id names, or "" when it names none that exists.
std::string resultHeadPicture(const std::string& iconId);
// Loads the head of `seat` (its record's icon id in `store`) into `image`; false when it left it
// as it was.
bool showResultHead(const MjProxy& store, engine::ui::ImageView& image, int seat);
// Beans as the panels show them: "+5", "0", "-5" (text that is no number stays as it is).
std::string resultBeanText(const std::string& beans);
// Fills the header widgets under `root` ("Img_head", "img_zhuang", "Img_pochan", "Lab_nick",
// "Lab_bean") for `seat` from the store's hand result: the dealer mark shows for the dealer's
// seat, the broke mark for a broke flag of 1 (neither is hidden here).
void showResultHeader(const MjProxy& store, engine::ui::Widget& root, int seat);
// Makes `panel` a panel of the layout: named, anchored at its centre, as large as the layout's
// root, which it holds as its child. The root, or null (with a log line) when the layout fails.
std::shared_ptr<engine::ui::Widget> loadResultPanel(engine::ui::Widget& panel, const char* name, const char* layout);

}  // namespace app::rizirave
