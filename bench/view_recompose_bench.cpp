// Measures the views' full recomposition: an 80x25 program with a desktop, nine
// overlapping framed windows full of text and a dialog with controls, recomposed
// back to front and handed to a VirtualTerminal (target: at most 0.2 ms a frame).
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "framework/application.h"
#include "framework/desktop.h"
#include "framework/draw_buffer.h"
#include "framework/terminal/virtual_terminal.h"

namespace {

// At the target of 0.2 ms a frame, this many frames take 4 seconds.
constexpr int kFrames = 20000;

// A framed window that fills every interior row with text, as an editor does.
class TTextWindow : public TGroup {
 public:
  TTextWindow(const TRect& bounds, const TPalette& palette) : TGroup(bounds), palette_(palette) {
    Options |= ofTopSelect;
  }

  // Reuses one buffer for every row, which works because each row starts with a MoveChar that
  // refills the full width.
  void Draw() override {
    int width = Size().X;
    std::uint8_t frame = MapColor(GetState(sfSelected) ? 2 : 1);
    std::uint8_t text = MapColor(6);
    TDrawBuffer buffer;
    buffer.MoveChar(0, '\xCD', frame, width);
    buffer.PutChar(0, '\xC9');
    buffer.PutChar(width - 1, '\xBB');
    buffer.MoveStr(2, " Window ", 0);
    WriteLine(0, 0, width, 1, buffer);
    for (int y = 1; y < Size().Y - 1; ++y) {
      buffer.MoveChar(0, ' ', text, width);
      buffer.MoveStr(1, "Pale ale, 5 gallons: 8 lb pale malt, 1 oz Cascade at 60 min", text);
      // Set after the text, which is 59 characters long and in a 40-column window runs past the
      // right edge at column 39. The attributes are put back too, since the row was filled in the
      // text colour.
      buffer.PutChar(0, '\xBA');
      buffer.PutChar(width - 1, '\xBA');
      buffer.PutAttribute(0, frame);
      buffer.PutAttribute(width - 1, frame);
      WriteLine(0, y, width, 1, buffer);
    }
    buffer.MoveChar(0, '\xCD', frame, width);
    buffer.PutChar(0, '\xC8');
    buffer.PutChar(width - 1, '\xBC');
    WriteLine(0, Size().Y - 1, width, 1, buffer);
    // Comes last so that the rows above don't paint over inserted views, such as the dialog's
    // fields.
    TGroup::Draw();
  }
  const TPalette& GetPalette() const override { return palette_; }

 private:
  // Held by reference, so the palette passed in must outlive the window.
  const TPalette& palette_;
};

// A one-row control drawing a label in its owner's colours.
class TField : public TView {
 public:
  TField(const TRect& bounds, std::string text) : TView(bounds), text_(std::move(text)) {
    Options |= ofSelectable;
  }
  void Draw() override {
    TDrawBuffer buffer;
    // Packs two palette entries into one value: the low byte gives the plain text and the blanks,
    // the high byte the part between tildes.
    std::uint16_t colors = GetColor(GetState(sfFocused) ? 0x0302 : 0x0301);
    buffer.MoveChar(0, ' ', static_cast<std::uint8_t>(colors), Size().X);
    buffer.MoveCStr(1, text_, colors);
    WriteLine(0, 0, Size().X, 1, buffer);
  }
  const TPalette& GetPalette() const override { return kLabelPalette; }

 private:
  std::string text_;
};

}  // namespace

int main() {
  VirtualTerminal terminal({80, 25});
  TApplication app(terminal);
  app.Initialize();
  for (int i = 0; i < 9; ++i) {
    // Each window is 40x12, four columns right of and one row below the last; the ninth, TRect(32,
    // 8, 72, 20), still fits the screen.
    auto window = std::make_unique<TTextWindow>(TRect(i * 4, i, 40 + i * 4, 12 + i), kBlueWindowPalette);
    window->SetState(sfShadow, true);
    app.Desktop->Insert(std::move(window));
  }
  auto dialog = std::make_unique<TTextWindow>(TRect(15, 4, 65, 18), kGrayDialogPalette);
  dialog->SetState(sfShadow, true);
  // Rows 1 to 12 are the whole interior of the 14-row dialog. The fields go in before the dialog
  // is moved into the desktop, which leaves this pointer null.
  for (int row = 1; row < 13; ++row) {
    dialog->Insert(std::make_unique<TField>(TRect(2, row, 30, row + 1), "~N~ame of the field"));
  }
  app.Desktop->Insert(std::move(dialog));

  auto start = std::chrono::steady_clock::now();
  // Only the redraws are timed; building the views and searching the picture stay outside the
  // clock.
  for (int frame = 0; frame < kFrames; ++frame) app.Redraw();
  std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
  // Guards against timing frames that drew nothing useful. The label is sought without its tildes,
  // which are markup and not drawn.
  if (terminal.Picture().find("Name of the field") == std::string::npos) {
    std::printf("the frames did not show the dialog\n");
    return 1;
  }
  double perFrame = elapsed.count() / kFrames;
  std::printf("full recomposition of an 80x25 desktop, 9 windows and a dialog: %.4f ms a frame (%d frames)\n",
              perFrame, kFrames);
  std::printf("target: at most 0.2 ms a frame: %s\n", perFrame <= 0.2 ? "met" : "NOT MET");
  return perFrame <= 0.2 ? 0 : 1;
}
