// The help key of the program's small dialogs: F1 opens the help at the
// dialog's topic, or at the contents for a dialog without one.
#pragma once

class QKeyEvent;

// True (the key taken) for F1, after the help was asked for.
bool HandleDialogHelpKey(QKeyEvent* event, const char* topic);

// The program's help at the topic, or at the contents for none; what the
// generators' settings dialogs open on F1.
void ShowDialogHelpTopic(const char* topic);
