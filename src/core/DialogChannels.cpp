/*
 * Copies a DialogChannels record field by field into the shared variables; clearing is the same
 * copy made from an empty record.
 */
#include "core/DialogChannels.h"

#include "core/SharedState.h"

void SetDialogChannels(const DialogChannels& channels) {
    sDialogMode = channels.mode;
    sDialogResult = channels.result;
    sInputText = channels.text;
    sInputPrompt = channels.prompt;
    sInputDefault = channels.defaultText;
    sColor = channels.color;
    sChosenPath = channels.chosenPath;
}

void ClearDialogChannels() { SetDialogChannels(DialogChannels{}); }
