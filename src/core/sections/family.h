// The section families, apart from their tables, so that what names a section (a list
// row's identity) can be said without bringing the catalogues in.
#pragma once

namespace tolvara::sections {

enum class Family {
    IBeam,           // 热轧工字钢      I20a
    Channel,         // 热轧槽钢        [20a
    EqualAngle,      // 热轧等边角钢    L50*4
    UnequalAngle,    // 热轧不等边角钢  L100*63*6
    HBeam,           // 热轧H型钢       HN400*200*8*13
    WeldedH,         // 焊接H型钢       BH400*210*8*13
    SplitTee,        // 剖分T型钢       TN200*200*8*13
    SquareTube,      // 冷弯方管        □100*4
    RectTube,        // 冷弯矩形管      □200*100*6
    FlatBar,         // 扁钢            扁50*5
    Plate,           // 钢板            -10*1500
    CheckeredPlate,  // 花纹板          花纹板4.5*1500
    RoundBar,        // 圆钢            Φ20
    SquareBar,       // 方钢            方钢20
    HexBar,          // 六角钢          六角20
    OctBar,          // 八角钢          八角20
    SeamlessPipe,    // 无缝钢管        无缝Φ114*4
    WeldedPipe,      // 焊管            Φ114*4
    Rebar,           // 钢筋            钢筋Φ20, HRB400Φ20
    CSection,        // C型钢           C160*60*20*2.5
};

}  // namespace tolvara::sections
