#pragma once

struct PrintOptions;

// What an accepted print-options dialog hands back.
struct PrintChoice {
    int layout = 1;        // 0 one column, 1 two columns
    int contentChoice = 0; // 0..3
    int fontSize = 10;     // points
};

// Takes an accepted choice into the print options: layout, content choice and
// current font size, the layout's label and templates, and the values the
// active text base remembers (the font size for iSFP; font size and layout
// for BBSR). activeTextBase: TextBase value.
void takePrintChoice(PrintOptions &options, int activeTextBase, const PrintChoice &choice);
