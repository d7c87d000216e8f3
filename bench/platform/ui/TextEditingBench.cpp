// Editing long texts: one keystroke (the edit, the layout pass and a frame
// of the input) typed into a 64 KB single line and a 256 KB text of many
// lines, in a text view as wide as the comment bar's and in a text field,
// and pasting 64 KB into an empty text view. Target: a keystroke under
// 16 ms at 64 KB (one frame).
#include "bench/Smoke.h"
#include "platform/foundation/Pasteboard.h"
#include "platform/render/Renderer.h"
#include "platform/testing/UIHarness.h"
#include "platform/ui/EditableTextView.h"
#include "platform/ui/Font.h"
#include "platform/ui/ParagraphStyle.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <string_view>

using namespace platform;

namespace {

// Chinese and Latin words mixed, as comments are: 32 bytes.
constexpr std::string_view kPhrase = "好玩的游戏 fun game 很好! ";

// About `bytes` bytes of text; `lineBytes` > 0 ends a line after every
// that many bytes.
std::string sampleText(size_t bytes, size_t lineBytes) {
  std::string text;
  text.reserve(bytes + kPhrase.size());
  size_t line = 0;
  while (text.size() < bytes) {
    text += kPhrase;
    line += kPhrase.size();
    if (lineBytes > 0 && line >= lineBytes) {
      text += '\n';
      line = 0;
    }
  }
  return text;
}

// The comment bar's text view: 16-point text with 5 points between lines,
// four lines shown.
std::shared_ptr<EditableTextView> commentTextView() {
  auto view = std::make_shared<EditableTextView>(Rect(10, 10, 560, 95));
  view->setFont(Font::systemFont(16));
  view->setTextContainerInset(EdgeInsets(0, 0, 0, 0));
  return view;
}

AttributedString commentText(const std::string& text) {
  ParagraphStyle paragraph;
  paragraph.lineSpacing = 5;
  return AttributedString(text, {.font = Font::systemFont(16),
                                 .foregroundColor = Color::rgb255(59, 59, 59),
                                 .paragraphStyle = paragraph});
}

// One key: the edit, the layout pass, and the input's next frame.
void typeOneKey(KeyInput& input, const View& shown) {
  input.insertText("字");
  View::layoutPendingViews();
  benchmark::DoNotOptimize(render(shown, 2));
}

void typeIntoTextView(benchmark::State& state, size_t lineBytes) {
  testing::UIHarness ui;
  auto view = commentTextView();
  ui.show(view);
  view->setAttributedText(commentText(sampleText(static_cast<size_t>(state.range(0)), lineBytes)));
  view->becomeFirstResponder();
  typeOneKey(*view, *view);  // warm the font caches
  for (auto _ : state) typeOneKey(*view, *view);
}

void BM_TypeIntoSingleLineTextView(benchmark::State& state) {
  typeIntoTextView(state, 0);
}
BENCHMARK(BM_TypeIntoSingleLineTextView)
    ->Arg(16 << 10)
    ->Arg(64 << 10)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(bench::minTime(0.2));

void BM_TypeIntoMultiLineTextView(benchmark::State& state) {
  typeIntoTextView(state, 80);
}
BENCHMARK(BM_TypeIntoMultiLineTextView)
    ->Arg(64 << 10)
    ->Arg(256 << 10)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(bench::minTime(0.2));

// Typing in the middle of the line moves the rest of it along.
void BM_TypeIntoMiddleOfSingleLine(benchmark::State& state) {
  testing::UIHarness ui;
  auto view = commentTextView();
  ui.show(view);
  const std::string text = sampleText(static_cast<size_t>(state.range(0)), 0);
  view->setAttributedText(commentText(text));
  view->becomeFirstResponder();
  view->setSelectedRange({view->attributedText().length() / 2, 0});
  typeOneKey(*view, *view);
  for (auto _ : state) typeOneKey(*view, *view);
}
BENCHMARK(BM_TypeIntoMiddleOfSingleLine)
    ->Arg(64 << 10)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(bench::minTime(0.2));

void BM_TypeIntoTextField(benchmark::State& state) {
  testing::UIHarness ui;
  auto field = std::make_shared<TextField>(Rect(10, 10, 300, 36));
  ui.show(field);
  field->setText(sampleText(static_cast<size_t>(state.range(0)), 0));
  field->becomeFirstResponder();
  typeOneKey(*field, *field);
  for (auto _ : state) typeOneKey(*field, *field);
}
BENCHMARK(BM_TypeIntoTextField)
    ->Arg(64 << 10)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(bench::minTime(0.2));

// Every paste is a text never laid out before.
void BM_PasteIntoTextView(benchmark::State& state) {
  testing::UIHarness ui;
  auto view = commentTextView();
  ui.show(view);
  view->becomeFirstResponder();
  const auto bytes = static_cast<size_t>(state.range(0));
  size_t pasted = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::string fresh;
    const std::string mark = std::to_string(++pasted);
    while (fresh.size() < bytes) {
      fresh += mark;
      fresh += kPhrase;
    }
    Pasteboard::generalPasteboard().setString(fresh);
    view->setText("");
    state.ResumeTiming();
    view->paste();
    View::layoutPendingViews();
    benchmark::DoNotOptimize(render(*view, 2));
  }
}
BENCHMARK(BM_PasteIntoTextView)
    ->Arg(64 << 10)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(bench::minTime(0.2));

}  // namespace
