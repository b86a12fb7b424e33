#pragma once
// Where the Debian packages listed in scripts/packages.d/fonts.txt put the
// free fonts the set is made from.

#include <QString>

namespace sourcepaths {

inline QString misc(const char *name) { return QStringLiteral("/usr/share/fonts/X11/misc/") + QLatin1String(name); }

// Public-domain X11 misc fonts (xfonts-base): GB2312 Song at 16 and 24 dots.
inline QString gbSong16() { return misc("gb16st.pcf.gz"); }
inline QString gbSong24() { return misc("gb24st.pcf.gz"); }
// WenQuanYi Bitmap Song (xfonts-wqy), 12-dot strike.
inline QString wqyBitmapSong12() { return misc("wenquanyi_9pt.pcf"); }
// Terminus (fonts-terminus): clean bitmap strikes 6x12 … 16x32.
inline QString terminus() { return QStringLiteral("/usr/share/fonts/truetype/terminus/TerminusTTF-4.46.0.ttf"); }
// AR PL KaitiM GB (fonts-arphic-gkai00mp), AR PL SungtiL GB (fonts-arphic-gbsn00lp).
inline QString arphicKai() { return QStringLiteral("/usr/share/fonts/truetype/arphic-gkai00mp/gkai00mp.ttf"); }
inline QString arphicSong() { return QStringLiteral("/usr/share/fonts/truetype/arphic-gbsn00lp/gbsn00lp.ttf"); }
// AR PL UMing (fonts-arphic-uming): face 2 is the Traditional (TW) one, with 16-dot strikes.
inline QString arphicUming() { return QStringLiteral("/usr/share/fonts/truetype/arphic/uming.ttc"); }
// WenQuanYi Zen Hei (fonts-wqy-zenhei) and Micro Hei (fonts-wqy-microhei).
inline QString wqyZenHei() { return QStringLiteral("/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc"); }
inline QString wqyMicroHei() { return QStringLiteral("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"); }
// Liberation (fonts-liberation2).
inline QString liberation(const char *name)
{
    return QStringLiteral("/usr/share/fonts/truetype/liberation2/") + QLatin1String(name);
}
// DejaVu Sans (fonts-dejavu-core): Latin, Arabic and Persian letter forms.
inline QString dejavuSans() { return QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"); }
inline QString dejavuSansBold() { return QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"); }
inline QString dejavuSansMonoBold() { return QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf"); }
// Lohit Bengali (fonts-lohit-beng-bengali).
inline QString lohitBengali() { return QStringLiteral("/usr/share/fonts/truetype/lohit-bengali/Lohit-Bengali.ttf"); }
// Wine's Tahoma (fonts-wine).
inline QString wineTahoma(const char *name) { return QStringLiteral("/usr/share/wine/fonts/") + QLatin1String(name); }
// Unicode's variant table (unicode-data), for the traditional forms.
inline QString unihanVariants() { return QStringLiteral("/usr/share/unicode/Unihan_Variants.txt.bz2"); }

}
