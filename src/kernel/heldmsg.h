// Messages held back while a computation runs on a figure nobody sees.
#pragma once

// While one lives, nachricht shows nothing and succeeds: a computation on a
// figure that nobody sees (the tutor rebuilding the task figure on the
// student's points) keeps its evaluation errors to itself.
class HeldMessages {
 public:
  HeldMessages();
  ~HeldMessages();
  HeldMessages(const HeldMessages&) = delete;
  HeldMessages& operator=(const HeldMessages&) = delete;
};
