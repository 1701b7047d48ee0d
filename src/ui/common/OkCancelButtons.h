#pragma once

class QDialog;
class QDialogButtonBox;
class QPushButton;
class QWidget;

// The "OK" (default; okText may give it a mnemonic) and "Cancel" buttons of a
// dialog, named cmdOK and cmdCancel, for the caller to place and connect;
// without a parent they join the dialog when its layout takes them.
void MakeOkCancel(QWidget* parent, QPushButton*& ok, QPushButton*& cancel, const char* okText = "OK");

// The same two buttons in a button box; Cancel rejects the dialog, OK is
// left to the caller.
QDialogButtonBox* OkCancelButtons(QDialog* dialog, QPushButton*& ok, QPushButton*& cancel,
                                  const char* okText = "OK");
