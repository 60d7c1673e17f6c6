// Random bytes as QUAF's compiled help file: THelpFile must never crash, hang or leak,
// and whatever it accepts must be consistent: every cross-reference inside its text
// and leading to a topic of the file, the topics encoding and reading back the same,
// and every topic laying out at any width with its pieces inside their lines.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/help_contexts.h"
#include "framework/help_file.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

void CheckLayout(const HelpTopic& topic, int width) {
  HelpLayout layout = LayoutHelpTopic(topic, width);
  for (const HelpLine& line : layout.Lines) {
    for (const HelpLinePiece& piece : line.Pieces) {
      Check(piece.Length > 0 && piece.Column >= 0);
      Check(static_cast<std::size_t>(piece.Column + piece.Length) <= line.Text.size());
      Check(piece.Ref >= 0 && static_cast<std::size_t>(piece.Ref) < layout.RefTargets.size());
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream stream(std::string(reinterpret_cast<const char*>(data), size));
  THelpFile file(stream, kQuafHelpSignature);
  if (file.Status() != HelpFileStatus::kOk) {
    Check(file.Status() == HelpFileStatus::kDamaged && file.Topics().empty());
    return 0;
  }
  for (const auto& [context, topic] : file.Topics()) {
    for (const HelpBlock& block : topic.Blocks) {
      for (const HelpCrossRef& ref : block.CrossRefs) {
        Check(ref.Length > 0 && std::size_t{ref.Start} + ref.Length <= block.Text.size());
        Check(file.GetTopic(ref.Target) != nullptr);
      }
    }
    CheckLayout(topic, 1);
    CheckLayout(topic, 1 + static_cast<int>(context % 80));
  }
  std::istringstream again(EncodeHelpFile(file.Topics(), kQuafHelpSignature));
  THelpFile reread(again, kQuafHelpSignature);
  Check(reread.Status() == HelpFileStatus::kOk && reread.Topics() == file.Topics());
  return 0;
}
