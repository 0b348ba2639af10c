#pragma once
// What the settings dialog (HallSetDialog.h) asks of its delegate, apart from the dialog so that
// the delegate's header need not include it.

namespace app {

// What a delegate of the settings dialog offers to reload the table's voices.
class SoundLanguageTarget {
 public:
  virtual ~SoundLanguageTarget() = default;
  virtual void setSoundLanguage(int language) = 0;  // 1 Mandarin, 2 dialect
};

}  // namespace app
