#pragma once

class frmHtmText;

// Connects the template editor's template-command items (menu bar and the
// popup menu mnuR, whose items run their menu bar items) to the commands that
// put the converter's template commands into the text.
void ConnectTemplateCommands(frmHtmText& editor);
