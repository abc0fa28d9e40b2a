// The input of a long computation that runs inside one event (a deduction):
// while it runs, the program reads no input, but an Esc key press is
// recorded so that the computation can stop at its next step, and the
// windows are repainted now and then so that the help line shows its
// progress. Every other key, click or wheel turn, and every change of the
// keyboard focus, that arrives meanwhile is held back and delivered, in its
// order, when the computation ends. A box or dialog that the computation
// shows takes its input as always (Esc there is the box's own).
#pragma once

namespace runinput {

// Starts recording (nested calls count; only the outermost begin and end act).
void begin();
// At most every 50 ms: lets the pending window events run (painting and
// held-back input are all they do while recording). True when Esc was
// pressed since the last call that returned true.
bool poll();
// Ends recording and delivers the held-back input.
void end();
// Recording is on.
bool active();

// Tests: queues a press and a release of the key KEY (a key code of
// events.h: k_esc, or a printable character) at the window W, to be
// delivered by the event loop, as a key typed while a computation runs.
void test_queue_key(long long w, int key);
// Tests: queues a focus change of the window W (gained or lost).
void test_queue_focus(long long w, bool gained);

}  // namespace runinput
