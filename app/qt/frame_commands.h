#pragma once

// The numbers of the commands the main frame's menu, accelerators and toolbar send. The
// resource tables name commands by these numbers.

namespace tarq {

enum FrameCommand : int {
    kDiscountCommand = 32772,
    kNewLookupCommand = 32776,
    kResumeLookupCommand = 32777,
    kUserInfoCommand = 32778,
    kLabourCommand = 32779,
    kQuantityCommand = 32781,
    kZoomInCommand = 32783,
    kZoomOutCommand = 32784,
    kIntroductionCommand = 32788,
    kPrintSetupCommand = 57606,
    kPrintCommand = 57607,
    kPrintPreviewCommand = 57609,
    kCopyCommand = 57634,
    kCutCommand = 57635,
    kPasteCommand = 57637,
    kAboutCommand = 57664,
    kExitCommand = 57665,
    kHelpTopicsCommand = 57667,
    kToggleToolbarCommand = 59392,
    kToggleStatusBarCommand = 59393,
};

// Numbers of the string table.
enum FrameString : int {
    kApplicationTitleString = 57344,
    kIdleStatusString = 57345,
    kCapsLockString = 59137,
    kNumLockString = 59138,
    kScrollLockString = 59139,
};

} // namespace tarq
