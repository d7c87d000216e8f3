#ifndef PLATFORM_UI_TEXTVIEW_H_
#define PLATFORM_UI_TEXTVIEW_H_
// A view of (possibly long) attributed text with links, not editable. Links
// are the runs carrying the link attribute; they are drawn with the link
// look (linkTextAttributes) and, when the text view is selectable, a tap on
// one asks the delegate whether to interact with its URL and, when it
// answers yes, opens the URL (URLOpener).
//
// The text sits inside textContainerInset, and each line inside a further
// lineFragmentPadding on both sides. It is a scroll
// view: the content size follows the text's height at the view's width.
//
// It keeps at most kMaxDisplayedCharacters characters of a text it is given
// (DisplayedText.h); an EditableTextView shows its own text whole.
#include "platform/ui/AttributedString.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextLayoutOptions.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class TextView;

// The text view's listener, held weakly; a scroll view listener too, it
// also hears the scroll events.
class TextViewDelegate : public ScrollViewDelegate {
 public:
  // A tap on a link. Answer false to keep the URL from being opened.
  virtual bool shouldInteractWithURL(TextView& textView, const std::string& url,
                                     TextRange characterRange) {
    (void)textView, (void)url, (void)characterRange;
    return true;
  }
};

class TextView : public ScrollView {
 public:
  struct Link {
    std::string url;
    TextRange range;

    friend bool operator==(const Link&, const Link&) = default;
  };

  TextView();
  explicit TextView(const Rect& frame);

  const std::string& text() const { return text_.string(); }
  virtual void setText(std::string_view text);
  const AttributedString& attributedText() const { return text_; }
  virtual void setAttributedText(const AttributedString& text);

  const Font& font() const { return font_; }
  virtual void setFont(const Font& font);
  const Color& textColor() const { return textColor_; }
  virtual void setTextColor(const Color& color);
  TextAlignment textAlignment() const { return alignment_; }
  void setTextAlignment(TextAlignment alignment);
  // Merged over the link runs when drawn (the platform's blue by default).
  const TextAttributes& linkTextAttributes() const { return linkAttributes_; }
  void setLinkTextAttributes(const TextAttributes& attributes);

  const EdgeInsets& textContainerInset() const { return inset_; }
  void setTextContainerInset(const EdgeInsets& inset);
  double lineFragmentPadding() const { return padding_; }
  void setLineFragmentPadding(double padding);

  bool isEditable() const { return editable_; }
  // Stored for the product's sake; the text is edited only in an
  // EditableTextView.
  void setEditable(bool editable) { editable_ = editable; }
  bool isSelectable() const { return selectable_; }
  void setSelectable(bool selectable) { selectable_ = selectable; }

  // Also the scroll view's delegate.
  std::shared_ptr<TextViewDelegate> textViewDelegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<TextViewDelegate> delegate);

  // Points below are in bounds coordinates, which scroll with the content.

  // The character (UTF-16 index) whose glyph box holds `point`; nothing
  // beside or below the text.
  std::optional<size_t> characterIndexAt(Point point) const;
  // The character nearest to `point` (the platform's closest position).
  size_t closestCharacterIndex(Point point) const;
  // The box of the first character of `range`, in bounds coordinates.
  Rect firstRectForRange(TextRange range) const;
  // The link under `point`, with the whole range of its run.
  std::optional<Link> linkAt(Point point) const;
  // Acts as a tap on the link under `point`: asks the delegate and opens
  // the URL when it agrees. Answers whether a link was there. Does nothing
  // when the text view is not selectable.
  bool tapLinkAt(Point point);

  // The size the text needs at size.width (the insets included).
  Size sizeThatFits(Size size) const override;
  // Where the text's layout starts and the options it is laid out with.
  PlacedText textForDrawing() const;

  void touchesBegan(const TouchSet& touches) override;
  void touchesEnded(const TouchSet& touches) override;
  void touchesCancelled(const TouchSet& touches) override;

 protected:
  void boundsSizeDidChange(Size oldSize) override;
  // Shows `text` whole (the editable subclass's own text, laid out in
  // blocks as it is edited).
  void showText(AttributedString text);

 private:
  TextLayoutOptions layoutOptions() const;
  Point textOrigin() const;
  // Redraws and sets the content size to the text's.
  void changed();

  AttributedString text_;
  Font font_ = Font::named("Helvetica", 12);
  Color textColor_ = Color::black();
  TextAlignment alignment_ = TextAlignment::Natural;
  TextAttributes linkAttributes_;
  EdgeInsets inset_{8, 0, 8, 0};
  double padding_ = 5;
  bool editable_ = true;
  bool selectable_ = true;
  std::weak_ptr<TextViewDelegate> delegate_;
  std::optional<Link> pressedLink_;
};

}  // namespace platform

#endif  // PLATFORM_UI_TEXTVIEW_H_
