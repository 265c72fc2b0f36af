// The steps of a conversion series: every selected log file with every
// selected instrument file, the instrument files varying fastest (each is
// applied to the first log file, then each to the second, and so on); in
// header conversion the log files alone. It knows which pair is current and
// how to go on to the next pair that starts; starting one is the caller's.
#pragma once

class ConversionSeries {
 public:
  // A series over `log_count` log files by `instrument_count` instrument
  // files (`logs_only`: header conversion, the log files alone). False, and
  // no series, when that makes one conversion or none. A running series is
  // kept as it is.
  bool Begin(int log_count, int instrument_count, bool logs_only);
  // Steps to the next pair; false when there is none, which ends the series.
  bool Advance();
  // Ends the series and forgets its counts.
  void End() { *this = ConversionSeries(); }

  // Tries `start` on the current pair, then on each following pair, until
  // one starts; false when the series ran out first.
  template <typename Start>
  bool StartFromCurrent(Start&& start) {
    if (start()) return true;
    return StartNext(start);
  }
  // Steps to each following pair until `start` starts one; false when the
  // series ran out first. A pair that cannot start (its output cannot be
  // named, or it was skipped) does not stop the series.
  template <typename Start>
  bool StartNext(Start&& start) {
    while (Advance())
      if (start()) return true;
    return false;
  }

  bool IsRunning() const { return m_bRunning; }
  int LogIndex() const { return m_nLogIndex; }
  int InstrumentIndex() const { return m_nInstrumentIndex; }
  // 0-based number of the current conversion, and how many the series has.
  int FileNumber() const { return m_nFileNumber; }
  int Total() const { return m_nTotal; }

 private:
  bool m_bRunning = false;
  int m_nLogIndex = 0;
  int m_nInstrumentIndex = 0;
  int m_nLogCount = 0;
  int m_nInstrumentCount = 0;
  int m_nTotal = 0;
  int m_nFileNumber = 0;
};
