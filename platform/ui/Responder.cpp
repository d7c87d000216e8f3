/*
 * Each default handler forwards the same touch set to the same handler of the next responder, so
 * touches climb until an override keeps them or nextResponder() is null, where they are dropped.
 */
#include "platform/ui/Responder.h"

namespace platform {

void Responder::touchesBegan(const TouchSet& touches) {
  if (Responder* next = nextResponder()) next->touchesBegan(touches);
}

void Responder::touchesMoved(const TouchSet& touches) {
  if (Responder* next = nextResponder()) next->touchesMoved(touches);
}

void Responder::touchesEnded(const TouchSet& touches) {
  if (Responder* next = nextResponder()) next->touchesEnded(touches);
}

void Responder::touchesCancelled(const TouchSet& touches) {
  if (Responder* next = nextResponder()) next->touchesCancelled(touches);
}

}  // namespace platform
