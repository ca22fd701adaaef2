; Reads every byte of the three generated tables the way firmware does, by the routine the
; README and the man page print, and leaves them in memory: min at 0x20, mid at 0x40, max at
; 0xA0 (general-purpose RAM on every part below). pic_test.py takes the routine from the
; documents and writes it here as read_entry.inc (the call, a macro) and min_table.inc,
; mid_table.inc and max_table.inc (each table with its jump and page guard). The part comes
; from `gpasm -p`; TABLES (the first table's address) and RELOCATABLE (sections for gplink)
; from `-D`, so that one program shows both a sound placement and the faults the page guard
; and the PCLATH restore are there to stop.
        ifdef   __16F628A
          #include <p16f628a.inc>
          __config _CP_OFF & _LVP_OFF & _BOREN_OFF & _MCLRE_ON & _WDT_OFF & _PWRTE_ON & _INTOSC_OSC_NOCLKOUT
        endif
        ifdef   __16F876A
          #include <p16f876a.inc>
          __config _CP_OFF & _LVP_OFF & _BOREN_OFF & _WDT_OFF & _PWRTE_ON & _HS_OSC
        endif
        ifdef   __16F1825
          #include <p16f1825.inc>
          __config _CONFIG1, _FOSC_INTOSC & _WDTE_OFF & _MCLRE_ON & _CP_OFF
          __config _CONFIG2, _LVP_OFF
INDF    equ     INDF0
FSR     equ     FSR0L
        endif
        ; The routine's pagesel generates no code on parts of 2K words or less, as it says.
        errorlevel -312
        #ifndef TABLES
          #define TABLES 0x100
        #endif

        ifdef   RELOCATABLE
vars    udata_shr
index   res 1
        else
        cblock  0x70
          index
        endc
        endif

        ifdef   RELOCATABLE
vector  code    0
        global  done
        else
        org     0
        endif
        goto    start

        #include "read_entry.inc"

; Reads the 32 bytes of one table into memory from FSR on.
read_table macro table
        local   next
        clrf    index
next:
        read_entry table
        movwf   INDF
        incf    FSR, f
        incf    index, f
        movlw   .32
        subwf   index, w
        btfss   STATUS, Z
        goto    next
        endm

start:
        movlw   0x20
        movwf   FSR
        read_table min_table
        movlw   0x40
        movwf   FSR
        read_table mid_table
        movlw   0xA0
        movwf   FSR
        read_table max_table
done:
        goto    done

        ifdef   RELOCATABLE
min_tables code TABLES
        else
        org     TABLES
        endif
        #include "min_table.inc"

        ifdef   RELOCATABLE
mid_tables code TABLES + 0x100
        else
        org     TABLES + 0x100
        endif
        #include "mid_table.inc"

        ifdef   RELOCATABLE
max_tables code TABLES + 0x200
        else
        org     TABLES + 0x200
        endif
        #include "max_table.inc"

        end
