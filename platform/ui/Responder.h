#ifndef PLATFORM_UI_RESPONDER_H_
#define PLATFORM_UI_RESPONDER_H_
// The responder chain: a view hands touches it does not handle to its next
// responder (its view controller when it is a controller's root view, else
// its superview); a controller hands them to its view's superview.
#include "platform/ui/Touch.h"

namespace platform {

class Responder {
 public:
  virtual ~Responder() = default;

  virtual Responder* nextResponder() const { return nullptr; }

  // The defaults pass the touches on to nextResponder().
  virtual void touchesBegan(const TouchSet& touches);
  virtual void touchesMoved(const TouchSet& touches);
  virtual void touchesEnded(const TouchSet& touches);
  virtual void touchesCancelled(const TouchSet& touches);

  // First responder (keyboard focus) of the responder's window.
  virtual bool canBecomeFirstResponder() const { return false; }
  virtual bool becomeFirstResponder() { return false; }
  virtual bool resignFirstResponder() { return true; }
  virtual bool isFirstResponder() const { return false; }
};

}  // namespace platform

#endif  // PLATFORM_UI_RESPONDER_H_
