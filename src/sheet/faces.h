#pragma once
// The program's type faces, on screen and on paper: the faces of Chinese
// Windows first (宋体 SimSun, 黑体 SimHei, Tahoma), then the free faces Debian
// installs in their place (scripts/setup.sh).
#include <QStringList>

namespace tallivo::sheet {

inline QStringList SongFamilies() { return {"SimSun", "宋体", "AR PL UMing CN", "Noto Serif CJK SC"}; }
inline QStringList HeiFamilies() { return {"SimHei", "黑体", "WenQuanYi Zen Hei", "Noto Sans CJK SC"}; }
inline QStringList TahomaFamilies() { return {"Tahoma", "DejaVu Sans", "WenQuanYi Zen Hei"}; }

}  // namespace tallivo::sheet
