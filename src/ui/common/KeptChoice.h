#pragma once

class QAbstractItemView;

// Makes a list a single choice that cannot be lost: once it has rows, the
// row under its cursor is the one selected. A click on the empty part of the
// list, a Ctrl+click or Ctrl+Space on the chosen row keep the choice, so the
// row the list shows chosen is always the one its OK takes.
void KeepOneRowChosen(QAbstractItemView* view);
