// The command numbers, states and execution options of the HTML edit surface: the published
// values of the DHTML editing control that the editors speak, so that its callers keep them.
#pragma once

#include <QMetaType>
#include <QString>

namespace editors {

enum Decmd : int {
  DECMD_BOLD = 5000,
  DECMD_COPY = 5002,
  DECMD_CUT = 5003,
  DECMD_DELETE = 5004,
  DECMD_DELETECELLS = 5005,
  DECMD_DELETECOLS = 5006,
  DECMD_DELETEROWS = 5007,
  DECMD_FINDTEXT = 5008,
  DECMD_FONT = 5009,
  DECMD_GETBLOCKFMT = 5011,
  DECMD_GETBLOCKFMTNAMES = 5012,
  DECMD_GETFONTNAME = 5013,
  DECMD_GETFONTSIZE = 5014,
  DECMD_HYPERLINK = 5016,
  DECMD_INDENT = 5018,
  DECMD_INSERTCELL = 5019,
  DECMD_INSERTCOL = 5020,
  DECMD_INSERTROW = 5021,
  DECMD_INSERTTABLE = 5022,
  DECMD_ITALIC = 5023,
  DECMD_JUSTIFYCENTER = 5024,
  DECMD_JUSTIFYLEFT = 5025,
  DECMD_JUSTIFYRIGHT = 5026,
  DECMD_MAKE_ABSOLUTE = 5028,
  DECMD_MERGECELLS = 5029,
  DECMD_ORDERLIST = 5030,
  DECMD_OUTDENT = 5031,
  DECMD_PASTE = 5032,
  DECMD_SELECTALL = 5035,
  DECMD_SEND_TO_BACK = 5040,
  DECMD_SETBACKCOLOR = 5042,
  DECMD_SETBLOCKFMT = 5043,
  DECMD_SETFONTNAME = 5044,
  DECMD_SETFONTSIZE = 5045,
  DECMD_SETFORECOLOR = 5046,
  DECMD_SPLITCELL = 5047,
  DECMD_UNDERLINE = 5048,
  DECMD_UNORDERLIST = 5051,
};

// What queryStatus answers: usable from 3 on, on (a toggle) from 7 on, 11 for a mixed selection.
enum DecmdStatus : int {
  DECMDF_NOTSUPPORTED = 0,
  DECMDF_DISABLED = 1,
  DECMDF_ENABLED = 3,
  DECMDF_LATCHED = 7,
  DECMDF_NINCHED = 11,
};

enum ExecOption : int {
  OLECMDEXECOPT_DODEFAULT = 0,
  OLECMDEXECOPT_PROMPTUSER = 1,
  OLECMDEXECOPT_DONTPROMPTUSER = 2,
};

// Whether the surface knows the command.
bool isDecmd(int id);

// The value of DECMD_INSERTTABLE, with the surface's own defaults (the dialog opens with them).
struct InsertTableParam {
  int NumRows = 2;
  int NumCols = 2;
  QString TableAttrs = QStringLiteral("border=\"1\" cellpadding=\"2\" cellspacing=\"0\" width=\"75%\"");
  QString CellAttrs;
  QString Caption;
};

// The most rows and columns one insert makes: more is refused, not drawn for minutes.
inline constexpr int kMaxTableRowsOrCols = 1000;

}  // namespace editors

Q_DECLARE_METATYPE(editors::InsertTableParam)
