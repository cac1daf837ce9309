// Runs modal dialogs. The program runs them with exec(); tests install a
// runner of their own that works the dialog's controls and then presses OK or
// Cancel, so no test ever blocks in a modal loop.
#pragma once

class QDialog;

class DialogRunner {
 public:
  virtual ~DialogRunner() = default;
  // Runs the dialog and returns IDOK (1) when it ended with OK, IDCANCEL (2)
  // otherwise.
  virtual int Run(QDialog& dialog) = 0;
};

// Installs the runner for every dialog from now on; nullptr restores the
// modal one. The runner must outlive its use. Returns the previous runner.
DialogRunner* SetDialogRunner(DialogRunner* runner);

// Runs the dialog through the installed runner: IDOK or IDCANCEL.
int RunDialog(QDialog& dialog);
