#pragma once

#include "shell/FrameCommands.h"

// The frame's commands of the company profile: 会社情報 and 申請先・許可業種.
class CompanyEntryCommands : public frameCommands::EntryCommands {
public:
    void ShowKihon() override;
    void ShowKihonKyokaInfo(bool editAccess) override;
};

namespace companyCommands {

// Installs the commands and the window of the list of offices (様式４).
void install();

}  // namespace companyCommands
