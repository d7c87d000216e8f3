#ifndef CHANNEL_USERCENTRE_POSTS_VLINPUTVIEWDELEGATE_H_
#define CHANNEL_USERCENTRE_POSTS_VLINPUTVIEWDELEGATE_H_
// The listener of the comment input bar (held weakly). Every call is
// optional: the defaults answer as an absent listener would.
namespace channel {

class VLInputView;

class VLInputViewDelegate {
 public:
  virtual ~VLInputViewDelegate() = default;
  // Whether editing may begin (yes by default).
  virtual bool inputViewShouldBeginEditing(VLInputView&) { return true; }
  virtual void inputViewDidEndEditing(VLInputView&) {}
  virtual void inputViewDidChange(VLInputView&) {}
  // The send button, the emoji keyboard's send key or the return key.
  virtual void inputViewDidClickSendButton(VLInputView&) {}
};

}  // namespace channel

#endif  // CHANNEL_USERCENTRE_POSTS_VLINPUTVIEWDELEGATE_H_
