/*
 * Drains SDL's event queue on each PollInput and turns the events it handles into Inject calls on
 * Input, or into the quit callback. Without an Input subsystem the queue is still emptied and
 * quitting still works; the other events are dropped.
 */
#include "engine/input/sdl_event_pump.h"

#include <SDL.h>

#include "engine/core/context.h"
#include "engine/input/input.h"

namespace engine {

namespace {
// SDL numbers buttons from 1 (left, middle, right); ours are 0 left, 1 right, 2 middle.
int ButtonOf(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    // A further button, such as SDL_BUTTON_X1, becomes -1, and its event is still forwarded with
    // that number.
    default: return -1;
  }
}
}  // namespace

void SdlEventPump::PollInput() {
  Input* input = context().GetSubsystem<Input>();
  // Typed characters arrive as text events only while text input is on.
  if (!SDL_IsTextInputActive()) SDL_StartTextInput();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        if (onQuit_) onQuit_();
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (input) input->InjectPointerDown(Vec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y)), ButtonOf(e.button.button));
        break;
      case SDL_MOUSEBUTTONUP:
        if (input) input->InjectPointerUp(Vec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y)), ButtonOf(e.button.button));
        break;
      case SDL_TEXTINPUT:
        if (input) input->InjectText(e.text.text);
        break;
      case SDL_KEYDOWN:
        if (!input) break;
        // SDL sends no text event for these keys, so they are injected as characters here. Held
        // keys repeat as more SDL_KEYDOWN events, so each repeat injects another one.
        if (e.key.keysym.sym == SDLK_BACKSPACE) input->InjectText("\b");
        else if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) input->InjectText("\n");
        break;
      case SDL_MOUSEMOTION:
        if (input) input->InjectPointerMove(Vec2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
      default:
        break;
    }
  }
}

}  // namespace engine
