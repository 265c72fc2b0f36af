/*
 * Begin fixes the counts and resets the indexes; Advance turns the instrument index fastest and
 * ends the series after the last log file.
 */
#include "app/ConversionSeries.h"

bool ConversionSeries::Begin(int log_count, int instrument_count, bool logs_only) {
  if (m_bRunning) return true;
  m_nLogCount = log_count;
  m_nInstrumentCount = logs_only ? 0 : instrument_count;
  m_nTotal = logs_only ? log_count : log_count * instrument_count;
  if (m_nTotal <= 1) return false;
  m_bRunning = true;
  m_nLogIndex = m_nInstrumentIndex = m_nFileNumber = 0;
  return true;
}

bool ConversionSeries::Advance() {
  if (!m_bRunning) return false;
  // Without instruments (header conversion) every step is a log file.
  if (++m_nInstrumentIndex >= m_nInstrumentCount) {
    m_nInstrumentIndex = 0;
    if (++m_nLogIndex >= m_nLogCount) {
      m_bRunning = false;
      return false;
    }
  }
  ++m_nFileNumber;
  return true;
}
