// curio-tool crypto: encipher and decipher preference values with the configured key.
#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <string>

#include "app/tool/ToolCommand.h"
#include "game/save/EncryptHelper.h"

namespace tool {

void RegisterCryptoCommands(CLI::App& app) {
  auto text = std::make_shared<std::string>();
  CLI::App* command = app.add_subcommand("crypto", "DES with the configured key (CURIO_VAULT_DES_KEY, settings.json, shipped).");
  command->require_subcommand(1);
  CLI::App* encrypt = command->add_subcommand("encrypt", "Encipher TEXT to Base64");
  encrypt->add_option("TEXT", *text, "Plain text")->required();
  encrypt->callback([text] {
    const std::string cipher = game::EncryptHelper::DESEncrypt(*text, "");
    if (cipher.empty()) {
      std::cerr << "no usable DES key\n";
      return SetExitCode(1);
    }
    std::cout << cipher << "\n";
  });
  CLI::App* decrypt = command->add_subcommand("decrypt", "Decipher Base64 TEXT");
  decrypt->add_option("TEXT", *text, "Base64 text")->required();
  decrypt->callback([text] {
    const std::string plain = game::EncryptHelper::DESDecrypt(*text, "");
    // Empty plain text enciphers to one full padding block; anything else empty is a failure.
    if (plain.empty() && game::EncryptHelper::DESEncrypt("", "") != *text) {
      std::cerr << "cannot decipher \"" << *text << "\"\n";
      return SetExitCode(1);
    }
    std::cout << plain << "\n";
  });
}

}  // namespace tool
