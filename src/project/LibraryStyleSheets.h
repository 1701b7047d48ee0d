#pragma once

// The library stylesheets under the application folder that a crosstable
// page (CrossCss) or an I-frame page (IframCss) may take: rebuilds
// colCrossCss / colIframeCss with the file names not taken by an open style.
void MakeCssCollection();
void MakeIFCssCollection();
