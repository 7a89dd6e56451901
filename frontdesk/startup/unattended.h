#pragma once

// For a start that nobody watches ("--check-start"): every message goes to
// the error output instead of a box, and every dialog and question is
// declined, so a start that needs an answer (the first connection, a choice
// among several databases, a login) stops instead of waiting.
void AnswerUnattended();
