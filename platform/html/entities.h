// Character references of HTML text: what a browser's serialiser writes (&amp; &lt; &gt; &quot;
// &nbsp; ...) and any other named or numeric reference, read back as the characters they stand for.
#pragma once

#include <QString>

namespace html {

// Every complete reference ("&name;", "&#NNN;", "&#xHH;") of HTML 4's named set or a valid code
// point becomes its character; anything else, a lone "&" included, stays as it stands.
QString decodeEntities(const QString& text);

}  // namespace html
