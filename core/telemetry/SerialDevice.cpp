/*
 * Puts the serial device interface on the operating system's port. Each override forwards its
 * arguments to the owned sys::SerialPort and returns that call's result unchanged.
 * MakeSystemSerialDevice hands a new one to callers as the base type.
 */
#include "core/telemetry/SerialDevice.h"

namespace telemetry {

namespace {

class SystemSerialDevice : public SerialDevice {
 public:
  int Open(const std::string& port_name) override { return port_.OpenDevice(port_name); }
  // Overrides the base's defaults, which answer 0 without saving anything, so RestoreSettings has
  // the port's own saved state to put back.
  int SaveReadTimeouts() override { return port_.SaveReadTimeouts(); }
  int SaveSettings() override { return port_.SaveSettings(); }
  int Configure(const sys::SerialLineSettings& settings) override { return port_.Configure(settings); }
  int SetBufferSizes(sys::DWORD input_size, sys::DWORD output_size) override {
    return port_.SetBufferSizes(input_size, output_size);
  }
  int Read(void* buffer, std::size_t capacity, int timeout_ms, std::size_t& received) override {
    return port_.Read(buffer, capacity, timeout_ms, received);
  }
  int TakeLineErrors(sys::DWORD& errors) override { return port_.TakeLineErrors(errors); }
  int Purge(unsigned flags) override { return port_.Purge(flags); }
  int RestoreSettings() override { return port_.RestoreSettings(); }
  int Close() override { return port_.Close(); }

 private:
  sys::SerialPort port_;
};

}  // namespace

// Each call makes a separate device with its own port.
std::unique_ptr<SerialDevice> MakeSystemSerialDevice() { return std::make_unique<SystemSerialDevice>(); }

}  // namespace telemetry
