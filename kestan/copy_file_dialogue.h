#ifndef KESTAN_COPY_FILE_DIALOGUE_H_
#define KESTAN_COPY_FILE_DIALOGUE_H_

#include "kestan/session.h"

// Asks whether the reports are to be copied to a file as well as shown on
// the screen, and opens that file as the second output sink if so.
void choose_copy_file(Session& s);

// Flushes and closes the copy file at the end of the run, and says so on
// the screen when it could not be written in full.
void close_copy_file(Session& s);

#endif  // KESTAN_COPY_FILE_DIALOGUE_H_
